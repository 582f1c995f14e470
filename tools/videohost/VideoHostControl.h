// How a test drives the stand-in video host: WM_COPYDATA messages to its window (class
// "VideoHostWindow", caption "videohost").
//   VIDEOHOST_LINE:      lpData holds one script line (not zero-terminated); answer 1 when done,
//                        0 when the line was not understood or the relay window is unknown.
//   VIDEOHOST_RELAY_PID: answer the relay's process id (0 before it started).
// Script lines:
//   start USER PASSWORD SERVER PORT ENABLE BASE    link command 15
//   stop                                           link command 16
//   leave ROOM                                     link command 17
//   enter ROOM [WINDOW]                            room command 11 naming this window or WINDOW (hex)
//   camera USER 0|1, mic USER 0|1                  room commands 8 and 9 (USER -1: the relay's own)
//   raw KIND HEXBYTES                              any copy-data kind with the given bytes
//   null KIND                                      any kind with a null lpData and cbData 100
//   wait MS                                        pump messages for MS
//   exit                                           end the host process
// Every event received is one line of the event log (--events FILE):
//   event TICKMS type=T user=U count=N value=V flag=F width=W height=H length=L size=S zero=ok|bad rows=ok|bad|-
//   ids=a,b,...
#pragma once

#define VIDEOHOST_WINDOW_CLASS   "VideoHostWindow"
#define VIDEOHOST_WINDOW_CAPTION "videohost"

enum
{
    VIDEOHOST_LINE = 0x56480001,
    VIDEOHOST_RELAY_PID = 0x56480002,
};
