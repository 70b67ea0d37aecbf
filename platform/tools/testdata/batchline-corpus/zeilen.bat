cl /c "a b.c" >nul
ECHO  two  blanks
echo "a>b" >> "log file.txt"
sort <in.txt >out.txt
set X=1
if exist "a b.obj" del "a b.obj"
if not errorlevel 1 echo gut >> log.txt
IF NOT EXIST x.exe exit 1
echo 100% %UNBEKANNT_XYZ%. offen %ZOLM
