import javax.swing.*;
import java.util.*;
import java.lang.*;
import java.text.*;
import java.awt.*;
import java.awt.event.*;

public class Datprog extends ZolmMain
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
  public  Datprog mainprog;
  private Vector mask_sync = new Vector(10,10);
  private int sync_counter = 0;
  private Zolm zolm;

 public Datprog(String[] args)
 { zolm = this;
   zolmmain = this;
   zolm.no_mainframe = no_mainframe;
   zolm.initZolm();
   mainprog = this;
   zolmmain.e_command = "Datprog";
   for (int i=0;i<args.length;i++)
       zolmmain.e_command += " " + args[i];
   zolmmain.e_gendate = "TT.MM.JJJJ";
   onKey = new ZolmOnKey[zolmmain.onKeySize];
   zolmmain.programmobject = this;
   zolmmain.ist_client = false;
   for (int i=0;i<zolmmain.onKeySize;i++) onKey[i] = new ZolmOnKey(i,0,"");
   e_progname = "datprog";
   zolmSubProg = new ZolmSubProg(zolm,e_progname,this);
   zolmmain.addSubProg(zolmSubProg);
   zolmmain.e_mainprogname="datprog";
   zolmmain.e_client_name = zolmmain.__get_computername() + " " + 
                 zolmmain.__get_username() + " Java_" + zolmmain.e_mainprogname;
   zolmmain.logdatei="Datprog.log";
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
   Datprog_begin();
 }

 private int addClientVar(int feldnr,int wert)
 {
   return wert;
 }

 private String addClientVarStr(int feldnr,String str)
 {
   return str;
 }

 public int Datprog_begin()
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
   if (!no_mainframe) zolmmain.exit(0,1);
   return exitcode;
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
     default: break;
   }
 return null;
 }

 private void __display_changed()
 { switch(aktuelleMaske)
   {
     default: return;
   }
 }

 public void __setValue(int masknr,int feldnr,String wert)
 { switch(masknr)
   {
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
 { new Datprog(args);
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

 // Indexdateien
 public ZolmIndexFile I_BEISPIEL;
 public ZolmIndexFile I_LANG;
 public ZolmIndexFile I_DBF16;
 public ZolmIndexFile I_CISAM;
 public ZolmIndexFile I_ZOLMDLI9;
 public ZolmIndexFile I_KUNDEN;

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

 private void __gdinit1()
 {
   I_BEISPIEL = new ZolmIndexFile(1,zolmmain,"BEISPIEL",4,3,false,false,96,1,
                                                                  true,1,"232");
   zolmmain.indexFiles.add(I_BEISPIEL);
   I_BEISPIEL.add("A1","A",8,0);
   I_BEISPIEL.add("A2","A",20,0);
   I_BEISPIEL.add("N3","N",3,0);
   I_BEISPIEL.add("N4","N",3,0);
   I_BEISPIEL.initialize();
   I_BEISPIEL.addKey(0,' ',28,"1,2");
   I_BEISPIEL.addKey(1,'J',14,"1,3,4");
   I_BEISPIEL.addKey(2,' ',28,"2,1");
 }

 private void __gdinit2()
 {
   I_LANG = new ZolmIndexFile(2,zolmmain,"LANG",31,2,false,false,124,1,true,
                                                                        1,"21");
   zolmmain.indexFiles.add(I_LANG);
   I_LANG.add("F01","A",4,0);
   I_LANG.add("F02","P",7,0);
   I_LANG.add("F03","A",4,0);
   I_LANG.add("F04","A",4,0);
   I_LANG.add("F05","A",4,0);
   I_LANG.add("F06","A",4,0);
   I_LANG.add("F07","A",4,0);
   I_LANG.add("F08","A",4,0);
   I_LANG.add("F09","A",4,0);
   I_LANG.add("F10","A",4,0);
   I_LANG.add("F11","A",4,0);
   I_LANG.add("F12","A",4,0);
   I_LANG.add("F13","A",4,0);
   I_LANG.add("F14","A",4,0);
   I_LANG.add("F15","A",4,0);
   I_LANG.add("F16","A",4,0);
   I_LANG.add("F17","A",4,0);
   I_LANG.add("F18","A",4,0);
   I_LANG.add("F19","A",4,0);
   I_LANG.add("F20","A",4,0);
   I_LANG.add("F21","A",4,0);
   I_LANG.add("F22","A",4,0);
   I_LANG.add("F23","A",4,0);
   I_LANG.add("F24","A",4,0);
   I_LANG.add("F25","A",4,0);
   I_LANG.add("F26","A",4,0);
   I_LANG.add("F27","A",4,0);
   I_LANG.add("F28","A",4,0);
   I_LANG.add("F29","A",4,0);
   I_LANG.add("F30","A",4,0);
   I_LANG.add("F31","A",4,0);
   I_LANG.initialize();
   I_LANG.addKey(0,' ',4,"1");
   I_LANG.addKey(1,' ',8,"2,3");
 }

 private void __gdinit3()
 {
   I_DBF16 = new ZolmIndexFile(3,zolmmain,"DBF16",16,2,true,false,61,1,true,
                                                                        1,"11");
   zolmmain.indexFiles.add(I_DBF16);
   I_DBF16.add("NAME$","AM",10,0);
   I_DBF16.add("A.B","AL",1,0);
   I_DBF16.add("BETRAG","N",8,2);
   I_DBF16.add("DATUM","D",8,0);
   I_DBF16.add("KURZ","A",11,0);
   I_DBF16.add("D06","A",2,0);
   I_DBF16.add("D07","A",2,0);
   I_DBF16.add("D08","A",2,0);
   I_DBF16.add("D09","A",2,0);
   I_DBF16.add("D10","A",2,0);
   I_DBF16.add("D11","A",2,0);
   I_DBF16.add("D12","A",2,0);
   I_DBF16.add("D13","A",2,0);
   I_DBF16.add("D14","A",2,0);
   I_DBF16.add("D15","A",2,0);
   I_DBF16.add("D16","A",2,0);
   I_DBF16.initialize();
   I_DBF16.addKey(0,' ',8,"3");
   I_DBF16.addKey(1,' ',8,"4");
 }

 private void __gdinit4()
 {
   I_CISAM = new ZolmIndexFile(4,zolmmain,"CISAM",6,2,false,false,53,0,false,
                                                                        1,"21");
   zolmmain.indexFiles.add(I_CISAM);
   I_CISAM.add("KEY","A",10,0);
   I_CISAM.add("I","N",4,0);
   I_CISAM.add("L","N",9,0);
   I_CISAM.add("F","N",6,2);
   I_CISAM.add("D","N",12,2);
   I_CISAM.add("DEC","N",12,2);
   I_CISAM.initialize();
   I_CISAM.addKey(0,' ',14,"1,2");
   I_CISAM.addKey(1,' ',13,"2,3");
 }

 private void __gdinit5()
 {
   I_ZOLMDLI9 = new ZolmIndexFile(5,zolmmain,"ZOLMDLI9",2,1,false,false,28,1,
                                                                    true,1,"4");
   zolmmain.indexFiles.add(I_ZOLMDLI9);
   I_ZOLMDLI9.add("NAME","A",8,0);
   I_ZOLMDLI9.add("TEXT","A",20,0);
   I_ZOLMDLI9.initialize();
   I_ZOLMDLI9.addKey(0,' ',8,"1");
 }

 private void __gdinit6()
 {
   I_KUNDEN = new ZolmIndexFile(6,zolmmain,"KUNDEN",5,2,false,false,73,1,
                                                                   true,1,"13");
   zolmmain.indexFiles.add(I_KUNDEN);
   I_KUNDEN.add("KDNR","N",6,0);
   I_KUNDEN.add("NAME","A",30,0);
   I_KUNDEN.add("ORT","A",20,0);
   I_KUNDEN.add("UMSATZ","N",9,2);
   I_KUNDEN.add("DATUM","D",8,0);
   I_KUNDEN.initialize();
   I_KUNDEN.addKey(0,' ',6,"1");
   I_KUNDEN.addKey(1,'J',30,"2");
 }

 private void __gdinit()
 {
  __gdinit1();
  __gdinit2();
  __gdinit3();
  __gdinit4();
  __gdinit5();
  __gdinit6();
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
     default: return null;
   }
 }

 public void setVar(int nr,Object obj)
 { switch(nr)
   { case -1: zolm.seledit_wert = (String) obj; return;
     case 0: zolm.seledit_taste = (String) obj; return;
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
 private String mainHeader = "Datprog";
 private String chainProg = "prog\\\\Folge";
 private int [] source_mnr = { 0};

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
                            };
}