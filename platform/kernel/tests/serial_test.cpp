/*
** Serial ports: the mode texts programs give, the devices port names
** stand for, and the refusal of handles that are no open port.
*/
#include <gtest/gtest.h>

#include <string>

#include "platform/kernel.h"

namespace {

// An empty text gives the defaults 9600, 8, N, 1, and a field left blank keeps its own: "4800,,7"
// yields parity N with 7 data bits. The zeros in refused rows are never compared.
TEST(Serial, ModeTextsInBothForms) {
  const struct {
    const char* text;
    bool ok;
    int baud, data;
    char parity;
    int stop;
  } cases[] = {
      {"9600,n,8,1", true, 9600, 8, 'N', 1},
      {"19200,E,7,2", true, 19200, 7, 'E', 2},
      {"2400", true, 2400, 8, 'N', 1},
      {"4800,,7", true, 4800, 7, 'N', 1},
      {"", true, 9600, 8, 'N', 1},
      {"baud=115200 parity=o data=8 stop=1", true, 115200, 8, 'O', 1},
      {"BAUD=1200 DATA=5", true, 1200, 5, 'N', 1},
      {"9601,n,8,1", false, 0, 0, 0, 0},
      {"9600,x,8,1", false, 0, 0, 0, 0},
      {"9600,n,9,1", false, 0, 0, 0, 0},
      {"9600,n,8,3", false, 0, 0, 0, 0},
      {"9600,n,8,1,1", false, 0, 0, 0, 0},
      {"baud=9600 speed=2", false, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // Fresh for each row, so a setting the text leaves out cannot pass on a value from the row
    // before.
    win::SerialSettings s;
    ASSERT_EQ(win::parse_serial_settings(c.text, &s), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(s.baud, c.baud) << c.text;
    EXPECT_EQ(s.data_bits, c.data) << c.text;
    EXPECT_EQ(s.parity, c.parity) << c.text;
    EXPECT_EQ(s.stop_bits, c.stop) << c.text;
  }
}

// Port numbers count from 1 and the devices from 0, so COM1 is ttyS0 and COM0 has no device.
TEST(Serial, PortNamesAndDevices) {
  EXPECT_EQ(win::serial_device("COM1"), "/dev/ttyS0");
  EXPECT_EQ(win::serial_device("com2:"), "/dev/ttyS1");
  EXPECT_EQ(win::serial_device("/dev/ttyUSB0"), "/dev/ttyUSB0");
  EXPECT_EQ(win::serial_device("COM0"), "");
  EXPECT_EQ(win::serial_device("COMX"), "");
  EXPECT_EQ(win::serial_device("LPT1"), "");
  win::SerialSettings s;
  EXPECT_EQ(win::serial_open("LPT1", s), -1);
  EXPECT_EQ(win::last_error(), win::ERR_NOENT);
  // This path exists, unlike a device for LPT1, so here the refusal rests on the kind of device.
  EXPECT_EQ(win::serial_open("/dev/null", s), -1) << "not a terminal";
  char b[4];
  EXPECT_EQ(win::serial_read(0, b, sizeof b), -1);
  EXPECT_EQ(win::last_error(), win::ERR_BADF);
  // Descriptor 1 is the test's own standard output, which a close by bare number would take away.
  EXPECT_EQ(win::serial_close(1), -1);
}

}  // namespace
