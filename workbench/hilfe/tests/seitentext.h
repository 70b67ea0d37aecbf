/*
** What the help tests read from the built pages: a file's bytes, a text
** with the page's HTML escapes undone, and the text blocks of a page
** (<pre class="KLASSE" data-datei="NAME">) by name.
*/
#pragma once

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace seitentext {

inline std::string lesen(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string ohne_html(std::string t) {
  const std::pair<const char*, const char*> ersatz[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
  for (const auto& [von, nach] : ersatz) {
    for (size_t p = 0; (p = t.find(von, p)) != std::string::npos; p += std::strlen(nach)) t.replace(p, std::strlen(von), nach);
  }
  return t;
}

/* klasse is a regular expression for the class ("datei", "(?:datei|skript)");
** each block's text ends in a newline. */
inline std::map<std::string, std::string> bloecke(const std::string& seite, const std::string& klasse) {
  std::map<std::string, std::string> r;
  const std::regex block("<pre class=\"" + klasse + "\" data-datei=\"([^\"]+)\">([^<]*)</pre>");
  for (auto it = std::sregex_iterator(seite.begin(), seite.end(), block); it != std::sregex_iterator(); ++it) {
    r[(*it)[1]] = ohne_html((*it)[2]) + "\n";
  }
  return r;
}

}  // namespace seitentext
