#pragma once
// The animated-picture control: plays a GIF file in its container, every playing control
// advanced by the server's one animation timer. Apartment-threaded.
#include <windows.h>

#include <string>

#include "AnimationTimer.h"
#include "CComControl.h"
#include "ComObject.h"
#include "ScriptDispatchImpl.h"
#include "GifPicture.h"
#include "ProvideClassInfo2Impl.h"
#include "SupportErrorInfoImpl.h"
#include "motionpic.h"

class CCmotionpic : public CComObjectRoot,
                    public IScriptDispatchImpl<CCmotionpic, ICmotionpic, &IID_ICmotionpic>,
                    public CComControl<CCmotionpic>,
                    public ISupportErrorInfoImpl<&IID_ICmotionpic>,
                    public IProvideClassInfo2Impl<CCmotionpic, &CLSID_Cmotionpic, nullptr>,
                    private IAnimationTarget
{
public:
    static constexpr DWORD kMiscStatus = OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE | OLEMISC_INSIDEOUT |
                                         OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST;
    // Black pixels let the container show through, so the control is never opaque.
    static constexpr DWORD kViewStatus = 0;
    static constexpr DWORD kStreamVersion = 0x0710;

    static const CLSID& ClassId() { return CLSID_Cmotionpic; }
    static const tagPropertyEntry* PropertyMap();
    static const tagInterfaceEntry* InterfaceMap();

    void FinalRelease();

    // ICmotionpic
    STDMETHOD(SetGifFileName)(BSTR strGifFileName) override;
    STDMETHOD(DrawGif)(LONG lStart) override;
    STDMETHOD(SetUserData)(BSTR strUserData) override;
    STDMETHOD(GetUserData)(BSTR* strUserData) override;
    STDMETHOD(StopPlay)() override;

    HRESULT OnDraw(HDC dc, const RECT& bounds) override;
    bool ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    // IAnimationTarget
    int AnimationFrameCount() const override { return m_picture.FrameCount(); }
    bool IsShown() const override;
    void StopAnimation() override;
    void AdvanceAnimation(DWORD elapsedMs) override;

    void ReleasePicture();

    CGifPicture m_picture;
    int m_playing = 0;
    std::string m_userData;  // ANSI code page of the thread that set it
};
