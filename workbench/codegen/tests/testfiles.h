/*
** Files of the generator's tests: a path of this process in the temporary
** folder, and a file's whole content (empty when it does not exist).
*/
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testdateien {

inline std::string temp_pfad(const std::string& name) {
  return std::filesystem::temp_directory_path().string() + "/" + name + "_" + std::to_string(getpid());
}

inline std::string lesen(const std::string& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void schreiben(const std::string& pfad, const std::string& inhalt) {
  std::ofstream out(pfad, std::ios::binary | std::ios::trunc);
  out << inhalt;
}

}  // namespace testdateien
