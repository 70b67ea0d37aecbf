/*
** Services that the kernel's own files share and that take Linux paths.
*/
#pragma once

#include <string>
#include <string_view>

namespace win::kernel {

/* replace_file for a path that is already a Linux path. */
int replace_file_native(const std::string& path, std::string_view data);

}  // namespace win::kernel
