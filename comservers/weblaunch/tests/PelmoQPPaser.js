// Run by Wine's script host: the object as a page's script sees it, through IDispatch.
// Exit code 0 when every check holds; each failure prints "got X, expected Y".
var failures = 0;
function check(what, got, expected) {
    if (got !== expected) {
        WScript.Echo(what + ": got " + got + ", expected " + expected);
        failures++;
    }
}

var launcher = new ActiveXObject("weblaunch.PelmoQPPaser");
check("NewGame", launcher.NewGame(), 1000);
check("NewGame again", launcher.NewGame(), 1000);
// The script host gives the object no site: no page, so nothing may start.
check("OpenMIVOGame without a page", launcher.OpenMIVOGame(), 100);

var versioned = new ActiveXObject("weblaunch.PelmoQPPaser.1");
check("NewGame through the versioned ProgID", versioned.NewGame(), 1000);

WScript.Echo("JScript: " + (failures === 0 ? "ok" : failures + " failed"));
WScript.Quit(failures === 0 ? 0 : 1);
