/*
** A stand-in for the built-in function translator, for the tests of the
** expression translator and of programs built from expressions, until the
** translator of the built-in functions exists.
**
** It handles a few functions the way that translator will (their C forms
** are those of the run time, zolm.h), through the same interface: it reads
** the arguments with teilausdruck_uebersetzen one level deeper, asks for a
** C text pointer with zeiger_ebene, and marks string temporaries.
**
**   LEFT$(s, n)      __left(s,(long)(n))
**   STR$(n) STRN$(n) __str(1|0,(double)(n)), __stl(1|0,(long)(n)) for an
**                    integer argument
**   LEN(s)           (s->len)
**   VAL(s)           __val(s->p), a literal argument bare
**   DATEADD(a, b)    __datadd(1,(long)(a),(long)(b))
**   DATEDIFF(a, b)   __datadd(2,(long)(a),(long)(b))
**   GETSWITCH(word)  the option's switch, through schalter_uebersetzen
**   RESET_BITMAP(#m.#BUTTON)  __zo_button_bitmap(...,-button,pnull), the
**                    button through feldoperand_uebersetzen
**
** Any other function is reported as not translatable, as the compiler does.
*/
#pragma once

namespace mctest {

/* Puts the stand-ins into the compiler's slots; dienste_zuruecksetzen
** takes them out again. */
void testfunktionen_einsetzen();

}  // namespace mctest
