/*
** The help project file's map of topics to context numbers, read by the
** help call (CALL "WINHELP") and by its fuzz target.
*/
#pragma once

#include <string_view>

namespace zolm {

/* The context number of a topic in the text of a help project file
** ("name.hpj"): the first line "name=number ; topic" whose text after its
** last ";" (one blank skipped) is the topic and whose number is not 0;
** 0 when there is none. Lines end in LF or CR LF; any bytes are taken. */
unsigned long hpj_kontext(std::string_view text, std::string_view thema);

}  // namespace zolm
