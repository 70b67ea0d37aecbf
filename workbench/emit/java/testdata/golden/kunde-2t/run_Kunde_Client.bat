@echo off 
if not "%2"=="" java -Xmx128m -Djava.rmi.server.hostname=%2 -Djava.security.policy=policy.txt -jar Kunde_Client.jar %1 %2 
if "%2"=="" java -Xmx128m -Djava.security.policy=policy.txt -jar Kunde_Client.jar %1 %2 
