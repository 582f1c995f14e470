// After regsvr32 /u the ProgID must be gone.
try {
    new ActiveXObject("weblaunch.PelmoQPPaser");
    WScript.Echo("created after unregistration: got an object, expected none");
    WScript.Quit(1);
} catch (e) {
    WScript.Echo("unregistered: ok");
    WScript.Quit(0);
}
