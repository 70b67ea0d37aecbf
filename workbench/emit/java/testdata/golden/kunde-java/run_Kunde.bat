java -jar -Xmx64m Kunde.jar 
