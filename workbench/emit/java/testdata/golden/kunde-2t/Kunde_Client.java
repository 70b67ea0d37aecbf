import java.rmi.*;

public class Kunde_Client extends Zolm_Client
{

 public Kunde_Client(String args[]) throws Exception
 { start(args,"Kunde");
 }

 public static void main(String[] args)
 { try
   { new Kunde_Client(args);
   }
   catch (Exception e)
   {
     System.out.println("***Error in Kunde_Client***");
     e.printStackTrace();
   }
 }
}
