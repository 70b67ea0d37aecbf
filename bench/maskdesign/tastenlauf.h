/*
** The designer's key loop run by an automation script, for the mask
** designer's benchmarks: the keys come as a user types them, each handled
** and painted before the next.
**
**   designer_lauf(d, s)        one run of the designer's key loop under
**                              script s; its processor milliseconds
**   bare_lauf(s, zeichnen)     a bare key loop under script s: each key read
**                              and the cells it changes drawn, until Esc;
**                              its processor milliseconds
**   je_taste(was, ms, runden)  a per-key figure (long run less short run),
**                              which must be above zero over 3 rounds or more
**   wie_neu_gezeichnet(nach)   the screen equals a repaint of the whole
**                              main window
**   n_mal(taste, n)            n script lines "key taste"
**
** Guarantees: a script that cannot start or ends with an error, a run
** that ends the workbench, a per-key median of 3 rounds or more lost in
** the noise (not above zero), or a screen that differs from the repaint ends
** the benchmark with "verdict: FAILED" and a non-zero exit.
*/
#pragma once

#include <functional>
#include <string>

#include "workbench/maskdesign/designer.h"

namespace tastenlauf {

double designer_lauf(zmask::Designer& d, const std::string& s);
double bare_lauf(const std::string& s, const std::function<void(int)>& zeichnen);
void wie_neu_gezeichnet(const char* nach);
double je_taste(const char* was, double ms, int runden);
std::string n_mal(const char* taste, int n);

}  // namespace tastenlauf
