#pragma once
// What the whole server shares: its module, GDI+ and the one animation timer. Built when the DLL
// loads, before its first use, and destroyed when it unloads.
class CAtlDllModule;
class CAnimationTimer;
class CGdiplusSession;

CAtlDllModule& MotionPicModule();
CAnimationTimer& MotionPicAnimationTimer();
CGdiplusSession& MotionPicGdiplus();
