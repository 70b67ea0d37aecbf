import javax.swing.*;
import java.util.*;
import java.lang.*;
import java.text.*;
import java.awt.*;
import java.awt.event.*;

public class Kunsub extends ZolmProg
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
  private Object upro_sync = new Object();
  public  Kunde mainprog;
  private Vector mask_sync = new Vector(10,10);
  private int sync_counter = 0;
  public  ZolmMask maske1 = null;
  private Object[] old_value1 = new Object[3];

 public Kunsub(Zolm zo,Kunde mprog)
 { zolm = zo;
   zolmmain = (ZolmMain) zo;
   mainprog = mprog;
   onKey = new ZolmOnKey[zolmmain.onKeySize];
   for (int i=0;i<zolmmain.onKeySize;i++) onKey[i] = new ZolmOnKey(i,0,"");
   e_progname = "kunsub";
   zolmSubProg = new ZolmSubProg(zolm,e_progname,this);
   zolmmain.addSubProg(zolmSubProg);
   __gdinit();
   __maskVarInit();
   __gdinit();
 }

 private int addClientVar(int feldnr,int wert)
 {
   return wert;
 }

 private String addClientVarStr(int feldnr,String str)
 {
   return str;
 }

 public int subbegin()
 { int retcode = 1;
   exitcode = 1;
   ZolmMacroRetcode emr = null;

   endprog = false; endmenue = false; gotoMaske = 0;
   zolmmain.unterprogramme.add(zolmSubProg);
   zolmmain.__onfu(-99,zolmSubProg.id,onKey,0,"");
   aktuelleMaske = 0;
   aktuelleZolmMask = 0;
   masknr = -99; fieldnr = 1;
   gotoMaske = 0; nextfield = 0; endprog = false; 
   emr = starteMacro(1,new ZolmMacroData(zolm,64,-1,true));
   retcode = emr.retcode;
   if (emr.endprog && mask_sync.size() == 0) return exitcode;
   if (retcode == -1) return exitcode;
   if (!endprog && gotoMaske == 0 && initgoto == 0)
   {
     if (masknr <= 0) masknr=1;
   }
   if (!endprog && gotoMaske == 0 && initgoto == 0 && masknr != 0)
      callMaske(true,masknr,0,-1);
   if (mask_sync.size() > 0)
      { try { synchronized(upro_sync)
              { upro_sync.wait(); }
            }
        catch (Exception e) { zolm.exception(e); }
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
   window = 1;
   synchronized(mask_sync)
   { mask_sync.add(new ZolmMaskSync(1,sync,++sync_counter,tabconNr)); }
   aktuelleMaske = aktuelleZolmMask = 1;
   if (tabconNr==0) zolmmain.startMaskenZugriff();
   maske1 = new ZolmMask(e_progname,1,1,0,this,zolm,zolmSubProg.id,window,4,
                                                                     40,zolm.wy,
                 zolm.wx,h_14,m_goto,sync_counter,tabconNr,zolm.zo_box_font,
   zolm.zo_box_style,exitmacro,wait,0,0,0,0,null,splithandle,zolm.zo_hilitemode,
   zolmmain.zo_box_extent_hori,zolmmain.zo_box_extent_verti,
                                                    zolmmain.zo_num_field_mode);
   maske1.add(false,'N',2,9,1,6,6,"JAJNN","","KUNDEN.KDNR","######",""," ",""
                                                              ,0,0,1,0,-1,1,-1);
   maske1.add(false,'A',2,18,1,10,10,"JAJNN",h_13,"NOTIZ$","&&&&&&&&&&","",""
                                                          ,"",0,0,0,0,13,-1,-1);
   maske1.add(2,3,5,zolm.getString("Nr:"));
   __display1(-1,0);
   zolm.startMaske(window,maske1,fieldnr);
 }

 private void __setValue1(int feldnr,String wert)
 { switch(feldnr)
   {
     case 1: I_KUNDEN.feldwert[1] = zolmmain.__dnum(wert,6,0);
             old_value1[feldnr] = I_KUNDEN.feldwert[1]; break;
     case 2: h_13 = zolmmain.__dalpha(wert,10);
             old_value1[feldnr] = h_13; break;
     default: break;
   }
 }

 private Object __display1(int feldnr,int get)
 { int i,i1,i2;
   if (maske1 == null) return null;
   if (feldnr<=0) { i1=1; i2=2; zolmmain.displayAll = 0; }
   else { i1=i2=feldnr; }
   for (i=i1;i<=i2;i++)
   { switch(i)
     {
       case 1: if (get==2 && old_value1[i] != null
                && ((String)old_value1[i]).equals(I_KUNDEN.feldwert[1]))
                  continue;
               old_value1[i] = I_KUNDEN.feldwert[1]; break;
       case 2: if (get==2 && old_value1[i] != null
                && ((String)old_value1[i]).equals(h_13))
                  continue;
               h_13 = zolmmain.__dalpha(h_13,10); old_value1[i] = h_13; break;
       default: maske1.display(i,""); return null;
     }
     if (i > 0 && i < 3)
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
   if (endprog && mask_sync.size() == 0)
      { synchronized(upro_sync)
        { upro_sync.notifyAll(); }
      }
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
 {
   try
   { switch(nr)
     {
       case 1:  return __mac1(syncKey);
       default: return 1;
     }
   } catch (Exception e) { zolm.exception(e); return 1; }
 }

 // Indexdateien
 public ZolmIndexFile I_KUNDEN;
 public ZolmIndexFile I_ARTIKEL;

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
   I_KUNDEN = (ZolmIndexFile) zolmmain.indexFiles.elementAt(0);
   I_ARTIKEL = (ZolmIndexFile) zolmmain.indexFiles.elementAt(1);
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
     case 1: return mainprog.h_1;
     case 2: return mainprog.h_2;
     case 3: return mainprog.h_3;
     case 4: return mainprog.h_4;
     case 5: return mainprog.h_5;
     case 6: return mainprog.h_6;
     case 7: return mainprog.h_7;
     case 8: return new Double(mainprog.h_8);
     case 9: return mainprog.h_9;
     case 10: return new Double(mainprog.h_10);
     case 11: return new Double(mainprog.h_11);
     case 12: return mainprog.h_12;
     case 13: return h_13;
     case 14: return h_14;
     default: return null;
   }
 }

 public void setVar(int nr,Object obj)
 { switch(nr)
   { case -1: zolm.seledit_wert = (String) obj; return;
     case 0: zolm.seledit_taste = (String) obj; return;
     case 1: mainprog.h_1 = (String) obj; return;
     case 2: mainprog.h_2 = (String) obj; return;
     case 3: mainprog.h_3 = (String) obj; return;
     case 4: mainprog.h_4 = (String) obj; return;
     case 5: mainprog.h_5 = (String) obj; return;
     case 6: mainprog.h_6 = (String) obj; return;
     case 7: mainprog.h_7 = (String) obj; return;
     case 8: mainprog.h_8 = zolm.__atodVal((String) obj); return;
     case 9: mainprog.h_9 = (String) obj; return;
     case 10: mainprog.h_10 = zolm.__atodVal((String) obj); return;
     case 11: mainprog.h_11 = zolm.__atodVal((String) obj); return;
     case 12: mainprog.h_12 = (String) obj; return;
     case 13: h_13 = (String) obj; return;
     case 14: h_14 = (String) obj; return;
     default: return;
   }
 }

 // Hilfs-Variable
 private String  h_13="";                // NOTIZ$
 private String  h_14="";                // TITEL$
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
                               "KUNSUB.START"
                             };

 public String[] varNames = {"",
                             "BEMERK$;;1;s;",
                             "AKTIV$;;2;s;",
                             "ZAHLART$;;3;s;",
                             "LAND$;;4;s;",
                             "LAENDER$;;5;s;",
                             "SUCHNAME$;;6;s;",
                             "NOTIZ2$;;7;s;",
                             "POS;;8;d;",
                             "WAHL$;;9;s;",
                             "PAGE;;10;d;",
                             "ZAEHLER;;11;d;",
                             "DLGNAME$;;12;s;",
                             "NOTIZ$;;13;s;",
                             "TITEL$;;14;s;",
                            };
 private int __mac1(int syncKey) /* Macro: KUNSUB.START */
 { int param = 0;
   int go_to = 0;
   h_13= zolm.getString("sub");
   return 1;
 }

}