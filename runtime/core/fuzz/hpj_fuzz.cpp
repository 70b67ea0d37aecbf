/*
** Fuzz target: the help project file "name.hpj" that the help call reads
** for a topic's context number. The first line of the input is the topic,
** the rest the file. Any text gives an answer; and a line "name=number ;
** topic" added at the end is found unless an earlier line of the topic
** answers first.
*/
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/commdlg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t nl = input.find('\n');
  const std::string thema(input.substr(0, nl == std::string_view::npos ? input.size() : nl));
  const std::string text(nl == std::string_view::npos ? std::string_view() : input.substr(nl + 1));
  const unsigned long vorher = zolm::hpj_kontext(text, thema);
  /* a topic that a line can name: no line end, no ";" */
  if (thema.find_first_of(";\r\n") != std::string::npos) return 0;
  const unsigned long danach = zolm::hpj_kontext(text + "\nIDH_FUZZ=4711 ; " + thema + "\r\n", thema);
  if (danach != (vorher != 0 ? vorher : 4711)) std::abort();
  return 0;
}
