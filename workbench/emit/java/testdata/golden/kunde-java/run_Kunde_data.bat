java -Djava.security.policy=policy.txt -jar -Xmx64m Kunde.jar 
