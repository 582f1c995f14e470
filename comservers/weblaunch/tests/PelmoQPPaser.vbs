' Run by Wine's script host: the object as a page's VBScript sees it, through IDispatch.
Option Explicit
Dim failures, launcher
failures = 0

Sub Check(what, got, expected)
    If got <> expected Then
        WScript.Echo what & ": got " & got & ", expected " & expected
        failures = failures + 1
    End If
End Sub

Set launcher = CreateObject("weblaunch.PelmoQPPaser")
Check "NewGame", launcher.NewGame(), 1000
Check "OpenMIVOGame without a page", launcher.OpenMIVOGame(), 100
Check "NewGame type", TypeName(launcher.NewGame()), "Long"

If failures = 0 Then
    WScript.Echo "VBScript: ok"
    WScript.Quit 0
End If
WScript.Echo "VBScript: " & failures & " failed"
WScript.Quit 1
