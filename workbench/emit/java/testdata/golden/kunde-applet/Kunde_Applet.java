import java.rmi.*;
import javax.swing.*;

public class Kunde_Applet extends JApplet
{ Zolm_Client_Applet zolmClientApplet;


 public void init()
 { String server = getParameter("Server");
   try
   { zolmClientApplet = new Zolm_Client_Applet(this,"Kunde",server);
   }
   catch (Exception e)
   { e.printStackTrace();
   }
 }

 public void destroy()
 { zolmClientApplet.destroy();
 }
}
