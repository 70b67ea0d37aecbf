#include <gtest/gtest.h>
TEST(Controls, Placeholder) {}
