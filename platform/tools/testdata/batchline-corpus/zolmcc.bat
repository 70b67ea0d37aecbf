@echo off
if exist zolmcc32.bat call zolmcc32.bat
seterr1
cl -YXzolm.h -Od -Gy -w -c -Fo zolmbsp1.c 
if errorlevel 1 echo on
if errorlevel 1 pause --FEHLER--
@echo on
rc -fozolmbsp1.res zolmbsp1.rc
@echo off
if errorlevel 1 echo on
if errorlevel 1 pause --FEHLER--
link @zolmc1.inp
if errorlevel 1 echo on
if errorlevel 1 pause --FEHLER--
del zolmbsp1.lib
del zolmbsp1.exp
