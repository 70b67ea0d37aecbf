import javax.swing.*;
import java.util.*;
import java.lang.*;
import java.text.*;
import java.awt.*;
import java.awt.event.*;

public class Kunde_2T extends ZolmMain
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
  public  Kunde_2T mainprog;
  private Vector mask_sync = new Vector(10,10);
  private int sync_counter = 0;
  private int maske1 = -1;
  private int maske2 = -1;
  private Object[] old_value1 = new Object[14];
  private Object[] old_value2 = new Object[9];
  private Vector v = new Vector(10,10);
  private Vector v2 = new Vector(10,10);
  private Vector v3 = new Vector(10,10);
  private Vector v4 = new Vector(10,10);
  private Zolm zolm;

 public Kunde_2T() throws Exception
 {
   programmobject = this;
 }

 private int addClientVar(int feldnr,int wert)
                         throws Exception
 { v2.add(new ZolmClientVar(feldnr,wert));
   return wert;
 }

 private String addClientVarStr(int feldnr,String str)
                               throws Exception
 { v2.add(new ZolmClientVar(feldnr,str));
   return str;
 }

 private void p_enableField(int maske,int kz,int feldnr)
                               throws Exception
 { if (zolm.zo_displaymode == 0)
    { for (int i=v2.size()-1;i>=0;i--)
      { if (v2.elementAt(i) instanceof ZolmEnableField)
           { ZolmEnableField enf = (ZolmEnableField)
                                   v2.elementAt(i);
             if (enf.subProgID == zolmSubProg.id
             &&  enf.masknr == maske
             &&  enf.feldnr == feldnr)
                { if (enf.kz == kz) return;
                  else break;
                }
           }
      }
      v2.add(new ZolmEnableField(zolmSubProg.id,maske,kz,feldnr));
    }
   else client.enableField(maske,kz,feldnr);
 }

 private void maske_vText(int fnr,int mnr,int feldnr,Object obj)
                               throws Exception
 { if (fnr < 0 || (fnr == 0 && zolm.zo_displaymode != 0))
      { if (feldnr == 1)
           v3 = new Vector(30,10);
        v3.add(obj);
      }
   else if (zolm.zo_displaymode == 0)
           v2.add(new ZolmDisplayField(zolmSubProg.id,mnr,feldnr,obj));
        else client.maskeSetText(mnr,feldnr,obj);
 }

 public int begin(ZolmIServer server,Object serv2t,ZolmIClient cl,int 
          ist_applet,String command,int user,boolean exkl_open) throws Exception
 { int retcode = 1;
   exitcode = 1;
   ZolmMacroRetcode emr = null;

   zolm = this;
   zolmmain = this;
   mainprog = this;
   client = cl;
   iserver = server;
   zolm_2t_server = serv2t;
   user_nr = user;
   ist_2T = true;
   zolmmain.exklusiv_open = exkl_open;
   zolmmain.e_command = command;
   zolmmain.e_gendate = "TT.MM.JJJJ";
   zolm.variable_setzen(0,ist_applet);
   onKey = new ZolmOnKey[zolmmain.onKeySize];
   for (int i=0;i<zolmmain.onKeySize;i++) onKey[i] = new ZolmOnKey(i,0,"");
   e_progname = "kunde";
   zolmSubProg = new ZolmSubProg(zolm,e_progname,this);
   zolmmain.addSubProg(zolmSubProg);
   zolmmain.e_mainprogname="kunde";
   zolmmain.e_client_name = zolmmain.__get_computername() + " " + 
                 zolmmain.__get_username() + " Java_" + zolmmain.e_mainprogname;
   zolmmain.logdatei="Kunde_2T.log";
   client.client_var_setzen_string_cl(11,e_mainprogname);
   zolmmain.localeBerechnen();
   progInit();
   zolmmain.unterprogramme.add(zolmSubProg);
   client.createMainframe(mainsize_y,mainsize_x,mainpos_y,mainpos_x,
   mainpixel_y,mainpixel_x,zolm.getString(mainHeader),mainframe_maxicons,"Arial"
   ,Font.PLAIN,zo_fonthoehe,zolmmain.standardOnKey,menue,zolmmain.maximized,
               chainProg,progIcon,iniFile,noConfig,noIni,noMaxi,noMini,noThick);
   __maskVarInit();
   __gdinit();
   zolmmain.__onfu(-99,zolmSubProg.id,onKey,0,"");
   aktuelleMaske = 0;
   aktuelleZolmMask = 0;
   masknr = -99; fieldnr = 1;
   gotoMaske = 0; nextfield = 0; endprog = false; 
   emr = starteMacro(3,new ZolmMacroData(zolm,64,-1,true));
   retcode = emr.retcode;
   client.verarbeite_macroretcode_cl(emr.getBytes(zolm));
   if (emr.endprog) { zolmmain.exit(0,1); return exitcode; }
   if (zolmmain.__indexOpen(1) == -1)
      { zolmmain.exit(0,1); return exitcode; };
   if (retcode == -1) return exitcode;
   if (gotoMaske == 0 && initgoto == 0)
   {
     if (masknr <= 0) masknr=1;
   }
   if (!zolmmain.prog_ending && gotoMaske==0 && initgoto==0 && masknr != 0)
      { callMaske(true,masknr,0,-1);
        if (gotoMaske == 0 && initgoto == 0) zolmmain.exit(0,1);
      }
   return exitcode;
 }

 private void __maske1(ZolmSyncObject sync,int m_goto,int tabconNr,int 
                                                   splithandle) throws Exception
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
   ZolmOnKey[] o_k = null;
   if (zolmmain.onKey_changed)
      { zolmmain.onKey_changed = false;
        o_k = (ZolmOnKey[]) zolmmain.onKeyVector.elementAt(zolmSubProg.id);
      }
   Vector v_disp = v2;
   v2 = new Vector(10,10);
   Vector v_e = zolmmain.onEvent_changed;
   zolmmain.onEvent_changed = null;
   maske1 = client.maske(e_progname,1,1,zolmSubProg.id,window,24,80,zolm.wy,
                 zolm.wx,zolm.getString("Kundenstamm"),m_goto,sync_counter,
   tabconNr,zolm.zo_box_font,zolm.zo_box_style,exitmacro,wait,1,1,0,0,null,
   splithandle,zolm.zo_hilitemode,zolmmain.zo_box_extent_hori,
        zolmmain.zo_box_extent_verti,zolmmain.zo_num_field_mode,o_k,v_e,v_disp);
   v4 = new Vector(1,1);
   v4.add(new ZolmBoxData("0300209060N11NN0N0100R-01-01-01",zolm.getString(
                                                              "Stammdaten"),0));
   v.add(new ZolmMaskAddField('N',4,16,1,6,6,"JAJNN","","KUNDEN.KDNR",
   "######",""," ",zolm.getString("Die Nummer des Kunden, 1 bis 999999"),0,0,1,
                                                                    0,-1,1,-1));
   v.add(new ZolmMaskAddField('A',5,16,1,30,30,"JAJNN",I_KUNDEN.feldwert[2],
      "KUNDEN.NAME","&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&","","","",0,0,1,1,-1,2,-1));
   v.add(new ZolmMaskAddField('A',6,16,1,20,20,"JAJNN",I_KUNDEN.feldwert[3],
                 "KUNDEN.ORT","&&&&&&&&&&&&&&&&&&&&","","","",0,0,1,0,-1,3,-1));
   v.add(new ZolmMaskAddField('N',7,16,1,10,10,"JAJNN","","KUNDEN.UMSATZ",
                                       "$$$$$$#.##",""," ","",0,0,1,0,-1,4,-1));
   v.add(new ZolmMaskAddField('N',8,16,1,10,10,"JAJNN","","KUNDEN.DATUM",
                                       "^^.^^.^^^^",""," ","",0,0,1,0,-1,5,-1));
   v.add(new ZolmMaskAddField('A',10,16,1,20,20,"JAJNN",h_1,"BEMERK$",
                              "&&&&&&&&&&&&&&&&&&&&","","","",0,1,0,0,1,-1,-1));
   v.add(new ZolmMaskAddField('A',11,16,1,8,8,"JGJNN",m001_007,"m001_007",
                                          "&&&&&&&&","","","",0,0,0,0,0,-1,-1));
   v.add(new ZolmMaskAddField('E',12,16,1,10,10,"NAJNN","","zolm.sysdat8",
                                        "^^.^^.^^^^","","","",0,0,0,0,0,-1,-1));
   v.add(new ZolmMaskAddField('C',14,4,0,1,1,"JAJNN",zolm.getString("J"),
                                  "AKTIV$","&","","A&ktiv","",0,0,0,0,2,-1,-1));
   v.add(new ZolmMaskAddField('R',15,4,0,1,1,"JAJNN",zolm.getString("B"),
                                  "ZAHLART$","&","","&Bar","",0,0,0,0,3,-1,-1));
   v.add(new ZolmMaskAddField('R',15,20,0,1,1,"JAJNN",zolm.getString("K"),
                                "ZAHLART$","&","","&Karte","",0,0,0,0,3,-1,-1));
   v.add(new ZolmMaskAddField('M',17,16,1,20,20,"JAJNN",h_4,"LAND$",
                       "&&&&&&&&&&&&&&&&&&&&","","AUSWAHL","",0,0,0,0,4,-1,-1));
   v.add(new ZolmMaskAddField('B',19,4,0,10,0,"JAJNN",m001_013,"m001_013",
                              "&&&&&&&&&&","","&Speichern","",0,2,0,0,0,-1,-1));
   v.add(new ZolmMaskAddText(4,4,11,zolm.getString("Kunden-Nr:")));
   v.add(new ZolmMaskAddText(5,4,11,zolm.getString("Name:")));
   v.add(new ZolmMaskAddText(6,4,11,zolm.getString("Ort:")));
   v.add(new ZolmMaskAddText(7,4,11,zolm.getString("Umsatz:")));
   v.add(new ZolmMaskAddText(8,4,11,zolm.getString("Datum:")));
   v.add(new ZolmMaskAddText(10,4,11,zolm.getString("Bemerkung:")));
   v.add(new ZolmMaskAddText(11,4,11,zolm.getString("Kennung:")));
   v.add(new ZolmMaskAddText(12,4,11,zolm.getString("Heute:")));
   v.add(new ZolmMaskAddText(12,29,0,zolm.getString("\"Text\" mit \\ und ??="
                                                                            )));
   v.add(new ZolmMaskAddText(17,4,11,zolm.getString("Land:")));
   v.add(new ZolmMaskAddText(22,4,9,zolm.getString("F2=Suche")));
   v.add(new ZolmMaskAddText(22,14,11,zolm.getString("F3=Liste")));
   v.add(new ZolmMaskAddText(22,26,0,zolm.getString("Esc=Ende")));
   __display1(-1,0);
   client.maskeAdd(ZolmStatic.zipObject(zolm,new ZolmMaskAdd(
          maske1,v,v3,v4,zolmmain.v5,window,fieldnr)));
   zolmmain.v5 = new Vector(10,10);
 }

 private void __setValue1(int feldnr,String wert)
 { switch(feldnr)
   {
     case 1: I_KUNDEN.feldwert[1] = zolmmain.__dnum(wert,6,0);
             old_value1[feldnr] = I_KUNDEN.feldwert[1]; break;
     case 2: I_KUNDEN.feldwert[2] = zolmmain.__dalpha(wert,30);
             old_value1[feldnr] = I_KUNDEN.feldwert[2]; break;
     case 3: I_KUNDEN.feldwert[3] = zolmmain.__dalpha(wert,20);
             old_value1[feldnr] = I_KUNDEN.feldwert[3]; break;
     case 4: I_KUNDEN.feldwert[4] = zolmmain.__dnum(wert,9,2);
             old_value1[feldnr] = I_KUNDEN.feldwert[4]; break;
     case 5: I_KUNDEN.feldwert[5] = zolmmain.__dnum(wert,8,0);
             old_value1[feldnr] = I_KUNDEN.feldwert[5]; break;
     case 6: h_1 = zolmmain.__dalpha(wert,20);
             old_value1[feldnr] = h_1; break;
     case 7: m001_007 = zolmmain.__dalpha(wert,8);
             old_value1[feldnr] = m001_007; break;
     case 8: zolm.sysdat8 = zolmmain.__dalpha(wert,10);
             old_value1[feldnr] = zolm.sysdat8; break;
     case 9: h_2 = wert;
             old_value1[feldnr] = wert; break;
     case 10: h_3 = wert;
             old_value1[feldnr] = wert; break;
     case 11: h_3 = wert;
             old_value1[feldnr] = wert; break;
     case 12: h_4 = wert;
             old_value1[feldnr] = wert; break;
     default: break;
   }
 }

 private Object __display1(int feldnr,int get)
         throws Exception
 { int i,i1,i2;
   if (maske1 == -1) return null;
   if (feldnr<=0) { i1=1; i2=13; zolmmain.displayAll = 0; }
   else { i1=i2=feldnr; }
   for (i=i1;i<=i2;i++)
   { switch(i)
     {
       case 1: if (get==2 && old_value1[i] != null
                && ((String)old_value1[i]).equals(I_KUNDEN.feldwert[1]))
                  continue;
               old_value1[i] = I_KUNDEN.feldwert[1]; break;
       case 2: if (get==2 && old_value1[i] != null
                && ((String)old_value1[i]).equals(I_KUNDEN.feldwert[2]))
                  continue;
               old_value1[i] = I_KUNDEN.feldwert[2]; break;
       case 3: if (get==2 && old_value1[i] != null
                && ((String)old_value1[i]).equals(I_KUNDEN.feldwert[3]))
                  continue;
               old_value1[i] = I_KUNDEN.feldwert[3]; break;
       case 4: if (get==2 && old_value1[i] != null
                && ((String)old_value1[i]).equals(I_KUNDEN.feldwert[4]))
                  continue;
               old_value1[i] = I_KUNDEN.feldwert[4]; break;
       case 5: if (get==2 && old_value1[i] != null
                && ((String)old_value1[i]).equals(I_KUNDEN.feldwert[5]))
                  continue;
               old_value1[i] = I_KUNDEN.feldwert[5]; break;
       case 6: if (get==2 && old_value1[i] != null
                && ((String)old_value1[i]).equals(h_1))
                  continue;
               h_1 = zolmmain.__dalpha(h_1,20); old_value1[i] = h_1; break;
       case 7: if (get==2 && old_value1[i] != null
                && ((String)old_value1[i]).equals(m001_007))
                  continue;
               m001_007 = zolmmain.__dalpha(m001_007,8); old_value1[i] = 
                                                                m001_007; break;
       case 8: if (get==2 && old_value1[i] != null
                && ((String)old_value1[i]).equals(zolm.sysdat8))
                  continue;
               old_value1[i] = zolm.sysdat8; break;
       case 9: if (get==2 && old_value1[i] != null
                && ((String)old_value1[i]).equals(h_2))
                  continue;
               old_value1[i] = h_2; break;
       case 10: if (get==2 && old_value1[i] != null
                && ((String)old_value1[i]).equals(h_3))
                  continue;
               old_value1[i] = h_3; break;
       case 11: if (get==2 && old_value1[i] != null
                && ((String)old_value1[i]).equals(h_3))
                  continue;
               old_value1[i] = h_3; break;
       case 12: if (get==2 && old_value1[i] != null
                && ((String)old_value1[i]).equals(h_4))
                  continue;
               old_value1[i] = h_4; break;
       case 13: if (get==2 && old_value1[i] != null
                && ((String)old_value1[i]).equals(m001_013))
                  continue;
               old_value1[i] = m001_013; break;
       default: maske_vText(feldnr,1,i,""); return null;
     }
     if (i > 0 && i < 14)
     { if (get==1) return old_value1[i];
       else maske_vText(feldnr,1,i,old_value1[i]);
     }
   }
   if (feldnr == -2 || (feldnr == 0 && zolm.zo_displaymode != 0)) 
                                                client.maskeSendText(maske1,v3);
   return null;
 }

 private void __maske2(ZolmSyncObject sync,int m_goto,int tabconNr,int 
                                                   splithandle) throws Exception
 { int window;
   int exitmacro = 0;
   boolean wait = true;
   if (sync != null) exitmacro = sync.exitmacro;
   if (sync != null) wait = sync.wait;
   window = 1;
   synchronized(mask_sync)
   { mask_sync.add(new ZolmMaskSync(2,sync,++sync_counter,tabconNr)); }
   aktuelleMaske = aktuelleZolmMask = 2;
   if (tabconNr==0) zolmmain.startMaskenZugriff();
   ZolmOnKey[] o_k = null;
   if (zolmmain.onKey_changed)
      { zolmmain.onKey_changed = false;
        o_k = (ZolmOnKey[]) zolmmain.onKeyVector.elementAt(zolmSubProg.id);
      }
   Vector v_disp = v2;
   v2 = new Vector(10,10);
   Vector v_e = zolmmain.onEvent_changed;
   zolmmain.onEvent_changed = null;
   maske2 = client.maske(e_progname,2,2,zolmSubProg.id,window,11,40,zolm.wy,
                 zolm.wx,zolm.getString("Suche"),m_goto,sync_counter,
   tabconNr,zolm.zo_box_font,zolm.zo_box_style,exitmacro,wait,0,0,0,0,null,
   splithandle,zolm.zo_hilitemode,zolmmain.zo_box_extent_hori,
        zolmmain.zo_box_extent_verti,zolmmain.zo_num_field_mode,o_k,v_e,v_disp);
   v4 = new Vector(1,1);
   v.add(new ZolmMaskAddField('A',2,9,1,20,20,"JAJNN",h_6,"SUCHNAME$",
                              "&&&&&&&&&&&&&&&&&&&&","","","",0,0,0,0,6,-1,-1));
   v.add(new ZolmMaskAddField('E',3,9,1,20,3,"JAJNN",h_7,"NOTIZ2$",
                             "&&&&&&&&&&&&&&&&&&&&","","3","",0,0,0,0,7,-1,-1));
   v.add(new ZolmMaskAddField('E',4,9,1,20,20,"JAJNN",I_KUNDEN.feldwert[3],
                 "KUNDEN.ORT","&&&&&&&&&&&&&&&&&&&&","","","",0,0,1,0,-1,3,-1));
   v.add(new ZolmMaskAddField('O',5,9,1,3,3,"JAJNN","","POS","###","","0,100"
                                                          ,"",0,0,0,0,8,-1,-1));
   v.add(new ZolmMaskAddField('T',6,3,1,12,12,"JAJNN",m002_005,"m002_005",
   "&&&&&&&&&&&&","","HINWEISTEXT                          ","",0,0,0,0,0,-1,-1)
                                                                              );
   v.add(new ZolmMaskAddField('P',7,3,0,6,0,"JAJNN",m002_006,"m002_006",
                                         "&&&&&&","","&OK","",0,0,0,0,0,-1,-1));
   v.add(new ZolmMaskAddField('L',8,9,0,10,10,"JAJNN",h_9,"WAHL$",
                                       "&&&&&&&&&&","","L","",0,0,0,0,9,-1,-1));
   v.add(new ZolmMaskAddField('E',9,9,1,5,5,"JAJNN",m002_008,"m002_008",
                                             "&&&&&","","","",0,0,0,0,0,-1,-1));
   v.add(new ZolmMaskAddText(2,3,5,zolm.getString("Name:")));
   v.add(new ZolmMaskAddText(3,3,5,zolm.getString("Notiz:")));
   v.add(new ZolmMaskAddText(4,3,5,zolm.getString("Ort:")));
   v.add(new ZolmMaskAddText(5,3,5,zolm.getString("Pos:")));
   v.add(new ZolmMaskAddText(8,3,5,zolm.getString("Wahl:")));
   v.add(new ZolmMaskAddText(9,3,5,zolm.getString("Frei:")));
   __display2(-1,0);
   client.maskeAdd(ZolmStatic.zipObject(zolm,new ZolmMaskAdd(
          maske2,v,v3,v4,zolmmain.v5,window,fieldnr)));
   zolmmain.v5 = new Vector(10,10);
 }

 private void __setValue2(int feldnr,String wert)
 { switch(feldnr)
   {
     case 1: h_6 = zolmmain.__dalpha(wert,20);
             old_value2[feldnr] = h_6; break;
     case 2: h_7 = wert;
             old_value2[feldnr] = wert; break;
     case 3: I_KUNDEN.feldwert[3] = zolmmain.__dalpha(wert,20);
             old_value2[feldnr] = I_KUNDEN.feldwert[3]; break;
     case 4: h_8 = zolm.__atodVal(wert);
             old_value2[feldnr] = new Double(h_8); break;
     case 5: m002_005 = zolmmain.__dalpha(wert,12);
             old_value2[feldnr] = m002_005; break;
     case 7: h_9 = wert;
             old_value2[feldnr] = wert; break;
     case 8: m002_008 = wert;
             old_value2[feldnr] = wert; break;
     default: break;
   }
 }

 private Object __display2(int feldnr,int get)
         throws Exception
 { int i,i1,i2;
   if (maske2 == -1) return null;
   if (feldnr<=0) { i1=1; i2=8; zolmmain.displayAll = 0; }
   else { i1=i2=feldnr; }
   for (i=i1;i<=i2;i++)
   { switch(i)
     {
       case 1: if (get==2 && old_value2[i] != null
                && ((String)old_value2[i]).equals(h_6))
                  continue;
               h_6 = zolmmain.__dalpha(h_6,20); old_value2[i] = h_6; break;
       case 2: if (get==2 && old_value2[i] != null
                && ((String)old_value2[i]).equals(h_7))
                  continue;
               old_value2[i] = h_7; break;
       case 3: if (get==2 && old_value2[i] != null
                && ((String)old_value2[i]).equals(I_KUNDEN.feldwert[3]))
                  continue;
               old_value2[i] = I_KUNDEN.feldwert[3]; break;
       case 4: if (get==2 && old_value2[i] != null
                && ((Double)old_value2[i]).doubleValue()==h_8)
                  continue;
               old_value2[i] = new Double(h_8); break;
       case 5: if (get==2 && old_value2[i] != null
                && ((String)old_value2[i]).equals(m002_005))
                  continue;
               old_value2[i] = m002_005; break;
       case 6: if (get==2 && old_value2[i] != null
                && ((String)old_value2[i]).equals(m002_006))
                  continue;
               old_value2[i] = m002_006; break;
       case 7: if (get==2 && old_value2[i] != null
                && ((String)old_value2[i]).equals(h_9))
                  continue;
               old_value2[i] = h_9; break;
       case 8: if (get==2 && old_value2[i] != null
                && ((String)old_value2[i]).equals(m002_008))
                  continue;
               old_value2[i] = m002_008; break;
       default: maske_vText(feldnr,2,i,""); return null;
     }
     if (i > 0 && i < 9)
     { if (get==1) return old_value2[i];
       else maske_vText(feldnr,2,i,old_value2[i]);
     }
   }
   if (feldnr == -2 || (feldnr == 0 && zolm.zo_displaymode != 0)) 
                                                client.maskeSendText(maske2,v3);
   return null;
 }

 public void __masken(int nr,ZolmSyncObject sync,int m_goto,int tabconNr,int 
                                                   splithandle) throws Exception
 { int s_goto = gotoMaske;
   initgoto = gotoMaske;
   if (gotoMaske != 0)
      { __notifyAll();
      }
   try
   { switch(nr)
     {
       case 1: __maske1(sync,m_goto,tabconNr,splithandle); break;
       case 2: __maske2(sync,m_goto,tabconNr,splithandle); break;
     }
   }
   catch (Exception e) { zolm.exception(e); }
   gotoMaske = s_goto;
 }

 public void __setAktMask(int nr,int nr2) throws Exception
 { aktuelleMaske = nr; aktuelleZolmMask = nr2; }

 public void __displayAll(int typ) throws Exception
 { __display(aktuelleMaske,typ,0); }

 private void __dform() throws Exception
 { switch(aktuelleMaske)
   {
     case 1: client.maskeRepaint(maske1); break;
     case 2: client.maskeRepaint(maske2); break;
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

 public Vector getUpro()
 { return zolmmain.unterprogramme; }

 public Vector getSubProgList()
 { return zolmmain.subProgList; }

 public Object __display(int masknr,int feldnr,int get) throws Exception
 { switch(masknr)
   {
     case 1: return __display1(feldnr,get);
     case 2: return __display2(feldnr,get);
     default: break;
   }
 return null;
 }

 private void __display_changed() throws Exception
 { switch(aktuelleMaske)
   {
     case 1: __display1(0,2); return;
     case 2: __display2(0,2); return;
     default: return;
   }
 }

 public void __setValue(int masknr,int feldnr,String wert)
                        throws Exception
 { switch(masknr)
   {
     case 1: __setValue1(feldnr,wert); break;
     case 2: __setValue2(feldnr,wert); break;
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
   int maske;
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

 private void __rep3(int descending)
 { ZolmReport report = new ZolmReport(e_progname,this,zolm,zolmmain,
                                                            zolmSubProg.id,"3");
   report.addText("K01"+ zolm.getString(
                                    "Kundenliste                       Seite"));
   report.addText("D01");
   report.addText("E01"+ zolm.getString("Summe:"));
   report.addAttribut("014100300 NONJIAJK041       N000   N  ###","PAGE");
   report.addAttribut("010100600 NDNJIAJD001      0N000   N  ######",
                                                                 "KUNDEN.KDNR");
   report.addAttribut(
   "010903000 NDNJIAJD009      1N000   A  &&&&&&&&&&&&&&&&&&&&&&&&&&&&&&",
                                                                 "KUNDEN.NAME");
   report.addAttribut("014100902 NDNJIAJD041      0N000   N  $$$$$$#.##",
                                                               "KUNDEN.UMSATZ");
   report.addAttribut("014100902 NSNJIAJE041       N000   N  $$$$$$#.##",
                                                               "KUNDEN.UMSATZ");
   zolmmain.zo_rep_lg = 60;
   zolmmain.e_rep_br = 80;
   report.start("",I_KUNDEN,0,descending);
 }

 private void __rprt(int nr,int descending)
 { switch(nr)
   {
     case 1: __rep3(descending); return;
     default: return;
   }
 }

 public ZolmMacroRetcode starteMacro(int nr,ZolmMacroData emd) throws Exception
 { boolean save_onKey_changed = zolmmain.onKey_changed;
   int save_e_fenr = zolmmain.e_fenr;
   if (emd.e_fenr != -1) zolmmain.e_fenr = emd.e_fenr;
   Vector save_v2 = v2;
   v2 = new Vector(10,10);
   ZolmAktSelectaData save_selecta_data = zolm.akt_selecta_data;
   if (emd.akt_selecta_data != null)
      zolm.akt_selecta_data = emd.akt_selecta_data;
   zolmmain.onKey_changed = false;
   gotoMaske = 0; nextfield = 0; endprog = false; masknr = 0;
   showIcons = false;
   int r = -1;
   if (!zolmmain.prog_ending) r = __macros(nr,emd.syncKey);
   if (zolmmain.displayAll == 1 && zolmmain.autodisplay_fl == 1)
      { if (emd.do_display == 1) __displayAll(0);
        zolmmain.displayAll = 0;
      }
   if (emd.do_display == 1 && zolmmain.nodisplay == 0) __display_changed();
   ZolmMacroRetcode ret = 
         new ZolmMacroRetcode(zolm,r,endprog,gotoMaske,masknr,fieldnr,       
     absolute_fieldnr,nextfield,zolmmain.zo_trans,zolmmain.zo_ndata,
   zolmmain.zo_adata,endmenue,zolmmain.displayAll,zolmmain.endselect,
                                          zolmmain.zo_sela,zolmmain.zo_sel_pos);
   gotoMaske = 0; nextfield = 0; endprog = false;
   if (zolmmain.onKey_changed)
      { ret.onKey = (ZolmOnKey[])
                    zolmmain.onKeyVector.elementAt(zolmSubProg.id);
      }
   ret.onKey_subProgID = zolmSubProg.id;
   ret.onEvent = zolmmain.onEvent_changed;
   zolmmain.onEvent_changed = null;
   if (v2.size() > 0) ret.display = v2;
   v2 = save_v2; save_v2 = null;
   if (zolmmain.v5.size() > 0) ret.sonstiges = zolmmain.v5;
   clearv5();
   zolm.akt_selecta_data = save_selecta_data;
   synchronized(zolm.selrefresh_sync)
   { ret.selrefresh = zolm.selrefresh;
     zolm.selrefresh = null;
   }
   zolmmain.onKey_changed = save_onKey_changed;
   zolmmain.e_fenr = save_e_fenr;
   if (showIcons) zolmmain.__showOnKeyIcons();
   return ret;
 }

 public int __macros(int nr,int syncKey) throws Exception
 {
   if (zolmmain.prog_ending) return -1;
   try
   { switch(nr)
     {
       case 1:  return __mac1(syncKey);
       case 2:  return __mac2(syncKey);
       case 3:  return __mac3(syncKey);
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
  m001_007= zolm.getString("ABC");
  m001_013= zolm.getString("&Speichern");
  m002_005= zolm.getString("Statischer");
  m002_006= zolm.getString("");
  m002_008= zolm.getString("");
 }

 private void __gdinit1()
 {
   I_KUNDEN = new ZolmIndexFile(1,zolmmain,"KUNDEN",5,2,false,false,73,1,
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

 private void __gdinit2()
 {
   I_ARTIKEL = new ZolmIndexFile(2,zolmmain,"ARTIKEL",3,1,true,false,35,1,
                                                                    true,1,"1");
   zolmmain.indexFiles.add(I_ARTIKEL);
   I_ARTIKEL.add("ARTNR","N",6,0);
   I_ARTIKEL.add("BEZ","A",20,0);
   I_ARTIKEL.add("PREIS","N",8,2);
   I_ARTIKEL.initialize();
   I_ARTIKEL.addKey(0,' ',6,"1");
 }

 private void __gdinit()
 {
  __gdinit1();
  __gdinit2();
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
     case 2: return h_2;
     case 3: return h_3;
     case 4: return h_4;
     case 5: return h_5;
     case 6: return h_6;
     case 7: return h_7;
     case 8: return new Double(h_8);
     case 9: return h_9;
     case 10: return new Double(h_10);
     case 11: return new Double(h_11);
     case 12: return h_12;
     default: return null;
   }
 }

 public void setVar(int nr,Object obj)
 { switch(nr)
   { case -1: zolm.seledit_wert = (String) obj; return;
     case 0: zolm.seledit_taste = (String) obj; return;
     case 1: h_1 = (String) obj; return;
     case 2: h_2 = (String) obj; return;
     case 3: h_3 = (String) obj; return;
     case 4: h_4 = (String) obj; return;
     case 5: h_5 = (String) obj; return;
     case 6: h_6 = (String) obj; return;
     case 7: h_7 = (String) obj; return;
     case 8: h_8 = zolm.__atodVal((String) obj); return;
     case 9: h_9 = (String) obj; return;
     case 10: h_10 = zolm.__atodVal((String) obj); return;
     case 11: h_11 = zolm.__atodVal((String) obj); return;
     case 12: h_12 = (String) obj; return;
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
 private int p_maxIcons = 24;
 private int menue = 0;
 private String mainHeader = "Kunde";
 private String chainProg = "";

 // Masken-Variable
 private String m001_007;
 private String m001_013;
 private String m002_005;
 private String m002_006;
 private String m002_008;

 // Hilfs-Variable
 public  String  h_1="";                 // BEMERK$
 public  String  h_2="";                 // AKTIV$
 public  String  h_3="";                 // ZAHLART$
 public  String  h_4="";                 // LAND$
 public  String  h_5="";                 // LAENDER$
 public  String  h_6="";                 // SUCHNAME$
 public  String  h_7="";                 // NOTIZ2$
 public  double  h_8=0;                  // POS
 public  String  h_9="";                 // WAHL$
 public  double  h_10=0;                 // PAGE
 public  double  h_11=0;                 // ZAEHLER
 public  String  h_12="";                // DLGNAME$
 private int [] source_mnr = { 0,1,2};

 public int getExitCode()
 { return exitcode; }

 public Vector getv2()
 { return v2; }

 public void clearv2()
 { v2 = new Vector(10,10); }

 public Vector getv5()
 { return zolmmain.v5; }

 public void clearv5()
 { zolmmain.v5 = new Vector(10,10); }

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
                               "KUNDE.BEMERKUNG",
                               "KUNDE.SPEICHERN",
                               "KUNDE.START"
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
                            };
 private int __mac1(int syncKey) /* Macro: KUNDE.BEMERKUNG */
              throws Exception
 { int param = 0;
   int go_to = 0;
   h_11= h_11+1;
   return 1;
 }

 private int __mac2(int syncKey) /* Macro: KUNDE.SPEICHERN */
              throws Exception
 { int param = 0;
   int go_to = 0;
   h_1= zolm.getString("gespeichert");
   return 1;
 }

 private int __mac3(int syncKey) /* Macro: KUNDE.START */
              throws Exception
 { int param = 0;
   int go_to = 0;
   h_1= zolm.getString("neu");
   h_5= zolm.getString("Deutschland;Oesterreich;Schweiz");
   h_2= zolm.getString("J");
   h_3= zolm.getString("B");
   h_4= zolm.getString("Deutschland");
   h_6= "";
   h_12= "";
   return 1;
 }

}