import javax.swing.*;
import java.util.*;
import java.lang.*;
import java.text.*;
import java.awt.*;
import java.awt.event.*;

public class Jtexte extends ZolmMain
{ private int masknr = 0, fieldnr = 0, gotoMaske = 0, nextfield = 0;
  private int initgoto = 0;
  private int absolute_fieldnr = -1;
  private boolean endprog = false, endmenue = false;
  private int aktuelleMaske = 0;
  private int aktuelleZolmMask = 0;
  private String pnull = "";
  private boolean showIcons = false;
  public  ZolmSubProg esp = null;
  public  ZolmSubProg zolmSubProg = null;
  public  int exitcode = 1;
  private String e_progname = "";
  public  ZolmOnKey onKey[];
  public  Jtexte mainprog;
  private Vector mask_sync = new Vector(10,10);
  private int sync_counter = 0;
  public  ZolmMask maske1 = null;
  private Object[] old_value1 = new Object[2];
  private Zolm zolm;

 public Jtexte(String[] args)
 { zolm = this;
   zolmmain = this;
   zolm.no_mainframe = no_mainframe;
   zolm.initZolm();
   mainprog = this;
   zolmmain.e_command = "Jtexte";
   for (int i=0;i<args.length;i++)
       zolmmain.e_command += " " + args[i];
   zolmmain.e_gendate = "TT.MM.JJJJ";
   onKey = new ZolmOnKey[zolmmain.onKeySize];
   zolmmain.programmobject = this;
   zolmmain.ist_client = false;
   for (int i=0;i<zolmmain.onKeySize;i++) onKey[i] = new ZolmOnKey(i,0,"");
   e_progname = "jtexte";
   zolmSubProg = new ZolmSubProg(zolm,e_progname,this);
   zolmmain.addSubProg(zolmSubProg);
   zolmmain.e_mainprogname="jtexte";
   zolmmain.e_client_name = zolmmain.__get_computername() + " " + 
                 zolmmain.__get_username() + " Java_" + zolmmain.e_mainprogname;
   zolmmain.logdatei="Jtexte.log";
   zolmmain.localeBerechnen();
   progInit();
   zolmmain.mainframe_maxicons = p_maxIcons;
   if (!no_mainframe)
      zolmmain.createMainframe(mainsize_y,mainsize_x,mainpos_y,mainpos_x,
   mainpixel_y,mainpixel_x,zolm.getString(mainHeader),p_maxIcons,"Arial",
   Font.PLAIN,fontheight,zolmmain.standardOnKey,menue,zolmmain.maximized,
               chainProg,progIcon,iniFile,noConfig,noIni,noMaxi,noMini,noThick);
   __maskVarInit();
   __gdinit();
   Jtexte_begin();
 }

 private int addClientVar(int feldnr,int wert)
 {
   return wert;
 }

 private String addClientVarStr(int feldnr,String str)
 {
   return str;
 }

 public int Jtexte_begin()
 { int retcode = 1;
   exitcode = 1;
   ZolmMacroRetcode emr = null;

   zolmmain.unterprogramme.add(zolmSubProg);
   zolmmain.__onfu(-99,zolmSubProg.id,onKey,0,"");
   aktuelleMaske = 0;
   aktuelleZolmMask = 0;
   masknr = -99; fieldnr = 1;
   if (zolmmain.__indexOpen(1) == -1)
      { zolmmain.exit(0,1); return exitcode; };
   if (retcode == -1) return exitcode;
   if (gotoMaske == 0 && initgoto == 0)
   {
     if (masknr <= 0) masknr=1;
   }
   if (gotoMaske == 0 && initgoto == 0 && masknr != 0)
      { callMaske(true,masknr,0,-1);
        if (gotoMaske == 0 && initgoto == 0) zolmmain.exit(0,1);
      }
   return exitcode;
 }

 private void __maske1(ZolmSyncObject sync,int m_goto,int tabconNr,int 
                                                                    splithandle)
 { int window;
   int exitmacro = 0;
   boolean wait = true;
   if (sync != null) exitmacro = sync.exitmacro;
   if (sync != null) wait = sync.wait;
   window = 0;
   synchronized(mask_sync)
   { mask_sync.add(new ZolmMaskSync(1,sync,++sync_counter,tabconNr)); }
   aktuelleMaske = aktuelleZolmMask = 1;
   if (tabconNr==0) zolmmain.startMaskenZugriff();
   maske1 = new ZolmMask(e_progname,1,1,0,this,zolm,zolmSubProg.id,window,24,
                                                                     80,zolm.wy,
                 zolm.wx,zolm.getString("Größe und Gewicht"),m_goto,
   sync_counter,tabconNr,zolm.zo_box_font,zolm.zo_box_style,exitmacro,wait,0,0,
   0,0,null,splithandle,zolm.zo_hilitemode,zolmmain.zo_box_extent_hori,
                       zolmmain.zo_box_extent_verti,zolmmain.zo_num_field_mode);
   maske1.addBox("0100207060N11NN0N0100R-01-01-01",zolm.getString(
                                                       "Übersicht \"Maße\""),0);
   maske1.add(false,'A',2,15,1,10,10,"JAJNN",h_1,"GROESSE$","&&&&&&&&&&","",
                      "",zolm.getString("Die Größe in \"cm\""),0,0,0,0,1,-1,-1);
   maske1.add(2,4,10,zolm.getString("Größe:"));
   maske1.add(3,4,0,zolm.getString("Zeichen: \"Ä\" und \\ Ende"));
   maske1.add(4,4,0,zolm.getString("Abbrechen"));
   __display1(-1,0);
   zolm.startMaske(window,maske1,fieldnr);
 }

 private void __setValue1(int feldnr,String wert)
 { switch(feldnr)
   {
     case 1: h_1 = zolmmain.__dalpha(wert,10);
             old_value1[feldnr] = h_1; break;
     default: break;
   }
 }

 private Object __display1(int feldnr,int get)
 { int i,i1,i2;
   if (maske1 == null) return null;
   if (feldnr<=0) { i1=1; i2=1; zolmmain.displayAll = 0; }
   else { i1=i2=feldnr; }
   for (i=i1;i<=i2;i++)
   { switch(i)
     {
       case 1: if (get==2 && old_value1[i] != null
                && ((String)old_value1[i]).equals(h_1))
                  continue;
               h_1 = zolmmain.__dalpha(h_1,10); old_value1[i] = h_1; break;
       default: maske1.display(i,""); return null;
     }
     if (i > 0 && i < 2)
     { if (get==1) return old_value1[i];
       else maske1.display(i,old_value1[i]);
     }
   }
   return null;
 }

 public void __masken(int nr,ZolmSyncObject sync,int m_goto,int tabconNr,int 
                                                                    splithandle)
 { int s_goto = gotoMaske;
   initgoto = gotoMaske;
   if (gotoMaske != 0)
      { __notifyAll();
      }
   try
   { switch(nr)
     {
       case 1: __maske1(sync,m_goto,tabconNr,splithandle); break;
     }
   }
   catch (Exception e) { zolm.exception(e); }
   gotoMaske = s_goto;
 }

 public void __setAktMask(int nr,int nr2)
 { aktuelleMaske = nr; aktuelleZolmMask = nr2; }

 public void __displayAll(int typ)
 { __display(aktuelleMaske,typ,0); }

 private void __dform()
 { switch(aktuelleMaske)
   {
     case 1: maske1.repaint(); break;
   }
   __displayAll(0);
 }

 public void __notifyAll()
 { synchronized(mask_sync)
   { for (int i=0;i<mask_sync.size();i++)
         { ZolmMaskSync ems = (ZolmMaskSync) mask_sync.elementAt(i);
           if (ems.object != null && !ems.menue_wait)
              { synchronized(ems.object)
                { ems.object.returnCode = -1; ems.object.notifyAll(); }
              }
         }
     int j=0;
     while (j<mask_sync.size())
     { ZolmMaskSync ems = (ZolmMaskSync) mask_sync.elementAt(j);
       if (!ems.menue_wait)
          mask_sync.removeElementAt(j);
       else j++;
     }
   }
 }

 public void __notify(int masknr,int id,int retcode,int tabconNr)
 { synchronized(mask_sync)
   { for (int i=0;i<mask_sync.size();i++)
     { ZolmMaskSync ems = (ZolmMaskSync) mask_sync.elementAt(i);
       if (ems.masknr == masknr && ems.id == id && !ems.menue_wait)
          { if (ems.object != null)
               { synchronized(ems.object)
                 { ems.object.returnCode = retcode; ems.object.notifyAll(); }
               }
            mask_sync.removeElementAt(i);
            int j=0;
            while (j<mask_sync.size())
            { ZolmMaskSync ems2 = (ZolmMaskSync) mask_sync.elementAt(j);
              if (tabconNr != 0
              && tabconNr == ems2.tabcontrolNr)
                 { if (ems2.object != null)
                   { synchronized(ems2.object)
                     { ems2.object.returnCode = retcode;
                       ems2.object.notifyAll();
                     }
                   }
                   mask_sync.removeElementAt(j);
                 } 
              else j++;
            }
            return;
          }
     }
   }
 }

 public Object __display(int masknr,int feldnr,int get)
 { switch(masknr)
   {
     case 1: return __display1(feldnr,get);
     default: break;
   }
 return null;
 }

 private void __display_changed()
 { switch(aktuelleMaske)
   {
     case 1: __display1(0,2); return;
     default: return;
   }
 }

 public void __setValue(int masknr,int feldnr,String wert)
 { switch(masknr)
   {
     case 1: __setValue1(feldnr,wert); break;
   }
 }

 private int callMaske(boolean wait,int nr,int exitmacro,int splithandle)
 { ZolmSyncObject syncMask = new ZolmSyncObject(exitmacro,wait);
   int aktuelleMaskeSave = aktuelleMaske;
   int aktuelleZolmMaskSave = aktuelleZolmMask;
   int displayAllSave = zolmmain.displayAll;
   int e_fenr_save = zolmmain.e_fenr;
   int mnr_save = zolmmain.mnr;
   zolmmain.displayAll = 0;
   zolmmain.nodisplay = 0;
   ZolmMask maske;
   fieldnr = 0; absolute_fieldnr = -1;
   try
   { synchronized(syncMask)
     { __masken(nr,syncMask,0,0,splithandle);
       if (wait) syncMask.wait();
       else return 1;
     }
     aktuelleMaske = aktuelleMaskeSave;
     aktuelleZolmMask = aktuelleZolmMaskSave;
     zolmmain.displayAll = displayAllSave;
     zolmmain.e_fenr = e_fenr_save;
     zolmmain.mnr = mnr_save;
   }
   catch (Exception e) { zolm.exception(e); }
   return syncMask.returnCode;
 }

 public static void main(String[] args)
 { new Jtexte(args);
 }

 public ZolmMacroRetcode starteMacro(int nr,ZolmMacroData emd)
 { boolean save_onKey_changed = zolmmain.onKey_changed;
   int save_e_fenr = zolmmain.e_fenr;
   if (emd.e_fenr != -1) zolmmain.e_fenr = emd.e_fenr;
   zolmmain.onKey_changed = false;
   gotoMaske = 0; nextfield = 0; endprog = false; masknr = 0;
   showIcons = false;
   int r = -1;
   if (!zolmmain.prog_ending) r = __macros(nr,emd.syncKey);
   if (emd.do_display == 1 && zolmmain.nodisplay == 0) __display_changed();
   ZolmMacroRetcode ret = 
         new ZolmMacroRetcode(zolm,r,endprog,gotoMaske,masknr,fieldnr,       
     absolute_fieldnr,nextfield,zolmmain.zo_trans,zolmmain.zo_ndata,
   zolmmain.zo_adata,endmenue,zolmmain.displayAll,zolmmain.endselect,
                                          zolmmain.zo_sela,zolmmain.zo_sel_pos);
   gotoMaske = 0; nextfield = 0; endprog = false;
   zolm.akt_icon_subProgID = zolmSubProg.id;
   synchronized(zolm.selrefresh_sync)
   { ret.selrefresh = zolm.selrefresh;
     zolm.selrefresh = null;
   }
   zolmmain.onKey_changed = save_onKey_changed;
   zolmmain.e_fenr = save_e_fenr;
   if (showIcons) zolmmain.__showOnKeyIcons();
   return ret;
 }

 public int __macros(int nr,int syncKey)
 { return 1; }

 public void __fclear(int masknr,String felder)
 { int j;
   int anz = ZolmStatic.__instcount(felder,";");

   for (int i=1;i<=anz;i++)
   { try { j = Integer.decode(ZolmStatic.substr(felder,";",i)).intValue();
           __setValue(masknr,j,"");
         }
     catch (Exception e) { }
   }
 }

 private void __maskVarInit()
 {
 }

 private void __gdinit()
 {
 }

 private void progInit()
 {
   zolmmain.maximized = 0;
   zolmmain.standardOnKey[0] = 1;
   zolmmain.standardOnKey[1] = 19;
   zolmmain.standardOnKey[2] = 3;
   zolmmain.standardOnKey[3] = 5;
   zolmmain.standardOnKey[4] = 6;
   zolmmain.standardOnKey[5] = 7;
   zolmmain.standardOnKey[6] = 11;
   zolmmain.standardOnKey[7] = 25;
 }

 public String getOnKeyMacros()
 { return zolmmain.__getmacros(onKey,0); }

 public void setOnKeyMacros(String str)
 { zolmmain.__putmacros(0,this,onKey,zolmSubProg.id,str,0); }

 public String getOnKeyHelptext(int i)
 { return onKey[i].helptext; }

 public ZolmOnEventData getOnEventMacro(int i)
 { if (zolmmain.onEvent[i] == null) return null; 
   else return new ZolmOnEventData(zolmmain.onEvent[i].macroNummer,
                                   zolmmain.onEvent[i].subProgID);
 }

 public void setOnEventMacro(int i,int m)
 { if (zolmmain.onEvent[i] != null) 
      zolmmain.onEvent[i].macroNummer = m;
 }


 public Object getVar(int nr)
 { switch(nr)
   {
     case 1: return h_1;
     default: return null;
   }
 }

 public void setVar(int nr,Object obj)
 { switch(nr)
   { case -1: zolm.seledit_wert = (String) obj; return;
     case 0: zolm.seledit_taste = (String) obj; return;
     case 1: h_1 = (String) obj; return;
     default: return;
   }
 }
 // System-Variable
 private int mainsize_y = 24;
 private int mainsize_x = 80;
 private int mainpos_x = -999;
 private int mainpos_y = -999;
 private int mainpixel_y = 0;
 private int mainpixel_x = 0;
 private int fontheight = 0;
 private String progIcon = "zolmjava.gif";
 private String iniFile = "";
 private int noConfig = 0;
 private int noIni = 0;
 private int noMaxi = 0;
 private int noMini = 0;
 private int noThick = 0;
 private boolean no_mainframe = false;
 private int p_maxIcons = 24;
 private int menue = 0;
 private String mainHeader = "Jtexte";
 private String chainProg = "";

 // Hilfs-Variable
 public  String  h_1="";                 // GROESSE$
 private int [] source_mnr = { 0,1};

 public int getExitCode()
 { return exitcode; }

 public void setExitCode(int code)
 { exitcode = code; }

 public String [] getStringArray(int varNr,int index)
 { switch(varNr)
   { case -1: return macroNames;
     case -2: return varNames;
     default: return null;
   }
 }

 public Double getDoubleArray(int varNr,int index)
 { switch(varNr)
   {
     default: return null;
   }
 }

 public void setStringArray(int varNr,String[] str,int index)
 { switch(varNr)
   {
     default: return;
   }
 }

 public void setIntArray(int varNr,int index,long value)
 { switch(varNr)
   {
     default: return;
   }
 }

 public void setDoubleArray(int varNr,int index,double value)
 { switch(varNr)
   {
     default: return;
   }
 }

 public String[] macroNames = {"",
                             };

 public String[] varNames = {"",
                             "GROESSE$;;1;s;",
                            };
}