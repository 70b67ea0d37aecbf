/* Runs dialogs without disturbing the mask below: __dialog saves the position, calls __dlg4 for
   number 1 and restores it. */
static int __dlg4()
{ int __macros();
  STRING dlgvar[2];
  STRING fuellvar[2];
  char *dlgatt[2];
  int anz=1;

  { static char d[]="  000000       H   ";
    dlgatt[1]=d; }
  dlgvar[1]=h_10;
  fuellvar[1]=(STRING) 0;
  _windlg(1,e_progname,4,anz,dlgatt,dlgvar,fuellvar,funkma,funkte,__macros,&mnr,
&sprung,&nextfld,&fenr);
  return 1;
}
/* callmask is 1 while the dialog runs. The old values sit in locals, so calls may nest, and a jump
   requested inside the dialog is dropped on return. Unknown numbers also return 0. */
static int __dialog(nr)
int nr;
{ int s_callmask,s_mnr,s_fenr,s_sprung;
  int __macros();
  s_callmask = callmask;
  s_mnr = mnr;
  s_fenr = fenr;
  s_sprung = sprung;
  callmask = 1;
  switch(nr)
  {
    case 1: __dlg4(); break;
    default: break;
  }
  callmask = s_callmask;
  mnr = s_mnr;
  fenr = s_fenr;
  sprung = s_sprung;
return 0;
}
