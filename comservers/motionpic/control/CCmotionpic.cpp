/*
 * Plays one GIF as an OLE control. SetGifFileName decodes the file and sizes the control, and
 * DrawGif enters it in the server's shared timer. Timer passes call AdvanceAnimation, which
 * reports a view change when the frame changes, so that the container redraws through OnDraw. The
 * timer holds a plain pointer, not a reference, so ReleasePicture must take the control out before
 * the object dies.
 */
#include "CCmotionpic.h"

#include <olectl.h>

#include "ComResult.h"
#include "MotionPicServer.h"

const tagPropertyEntry* CCmotionpic::PropertyMap()
{
    static const tagPropertyEntry map[] = {
        kExtentWidthProperty,
        kExtentHeightProperty,
        {nullptr, VT_EMPTY, nullptr, nullptr},
    };
    return map;
}

const tagInterfaceEntry* CCmotionpic::InterfaceMap()
{
    // The VIA rows name the base to cast through: IPersist, for one, is inherited through both
    // IPersistStreamInit and IPersistStorage, so a direct cast would be ambiguous.
    static const tagInterfaceEntry map[] = {
        COM_INTERFACE(CCmotionpic, ICmotionpic),
        COM_INTERFACE_VIA(CCmotionpic, IDispatch, ICmotionpic),
        COM_INTERFACE(CCmotionpic, IViewObjectEx),
        COM_INTERFACE(CCmotionpic, IViewObject2),
        COM_INTERFACE(CCmotionpic, IViewObject),
        COM_INTERFACE(CCmotionpic, IOleInPlaceObjectWindowless),
        COM_INTERFACE(CCmotionpic, IOleInPlaceObject),
        COM_INTERFACE_VIA(CCmotionpic, IOleWindow, IOleInPlaceObjectWindowless),
        COM_INTERFACE(CCmotionpic, IOleInPlaceActiveObject),
        COM_INTERFACE(CCmotionpic, IOleControl),
        COM_INTERFACE(CCmotionpic, IOleObject),
        COM_INTERFACE(CCmotionpic, IPersistStreamInit),
        COM_INTERFACE_VIA(CCmotionpic, IPersist, IPersistStreamInit),
        COM_INTERFACE(CCmotionpic, ISupportErrorInfo),
        COM_INTERFACE(CCmotionpic, ISpecifyPropertyPages),
        COM_INTERFACE(CCmotionpic, IQuickActivate),
        COM_INTERFACE(CCmotionpic, IPersistStorage),
        COM_INTERFACE(CCmotionpic, IDataObject),
        COM_INTERFACE(CCmotionpic, IProvideClassInfo),
        COM_INTERFACE(CCmotionpic, IProvideClassInfo2),
        COM_INTERFACE_END,
    };
    return map;
}

void CCmotionpic::FinalRelease() { ReleasePicture(); }

STDMETHODIMP CCmotionpic::SetGifFileName(BSTR strGifFileName)
{
    // While a loaded picture is held, Load ignores the name, so StopPlay must come before a
    // different file. An unreadable file still ends in S_OK, only without frames.
    const HRESULT loaded = ComBoundary([&] {
        m_picture.Load(strGifFileName ? strGifFileName : L"");
        return S_OK;
    });
    if (FAILED(loaded)) {
        // A hostile file may announce tables larger than memory: keep nothing of it.
        ReleasePicture();
        return loaded;
    }
    if (m_picture.DimensionCount() > 0)
        m_extent = PixelsToHiMetric(m_picture.PixelSize());
    return S_OK;
}

STDMETHODIMP CCmotionpic::DrawGif(LONG)
{
    // A still picture needs no timer. S_OK also comes back when no timer could be created.
    if (m_picture.FrameCount() < 2)
        return S_OK;
    return ComBoundary([&] {
        m_playing = MotionPicAnimationTimer().Play(this) ? 1 : 0;
        return S_OK;
    });
}

STDMETHODIMP CCmotionpic::SetUserData(BSTR strUserData)
{
    m_userData.clear();
    int length = strUserData ? static_cast<int>(SysStringLen(strUserData)) : 0;
    if (length == 0)
        return S_OK;
    // This call only measures. The explicit length keeps embedded nulls and counts no terminator,
    // so "abc" gives 3 in a single-byte code page.
    int size = WideCharToMultiByte(CP_THREAD_ACP, 0, strUserData, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return S_OK;
    RETURN_IF_FAILED(ComBoundary([&] {
        m_userData.resize(static_cast<size_t>(size));
        return S_OK;
    }));
    WideCharToMultiByte(CP_THREAD_ACP, 0, strUserData, length, &m_userData[0], size, nullptr, nullptr);
    return S_OK;
}

STDMETHODIMP CCmotionpic::GetUserData(BSTR* strUserData)
{
    if (!strUserData)
        return E_POINTER;
    // Empty data skips the conversion, which fails on a zero length, and yields an empty BSTR
    // rather than null.
    int length = m_userData.empty() ? 0
                                    : MultiByteToWideChar(CP_THREAD_ACP, 0, m_userData.data(),
                                                          static_cast<int>(m_userData.size()), nullptr, 0);
    *strUserData = SysAllocStringLen(nullptr, static_cast<UINT>(length));
    if (!*strUserData)
        return E_OUTOFMEMORY;
    if (length > 0)
        MultiByteToWideChar(CP_THREAD_ACP, 0, m_userData.data(), static_cast<int>(m_userData.size()), *strUserData,
                            length);
    return S_OK;
}

STDMETHODIMP CCmotionpic::StopPlay()
{
    ReleasePicture();
    return S_OK;
}

void CCmotionpic::ReleasePicture()
{
    // Repeating this does no harm: erasing an absent control changes nothing, and the timer itself
    // erases the control again after StopAnimation.
    MotionPicAnimationTimer().Remove(this);
    m_picture.Release();
    m_playing = 0;
}

HRESULT CCmotionpic::OnDraw(HDC dc, const RECT& bounds)
{
    m_picture.Draw(dc, bounds);
    return S_OK;
}

bool CCmotionpic::ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message == WM_TIMER) {
        result = 0;
        return true;
    }
    // OCM__BASE is 0x2000, so OCM_COMMAND, 0x2111, is answered as WM_COMMAND, 0x0111.
    if (message >= OCM__BASE && message < OCM__BASE + WM_USER) {
        // A reflected notification: answered as the message it reflects.
        result = DefWindowProcW(window, message - OCM__BASE, wParam, lParam);
        return true;
    }
    // WM_PAINT draws the current frame: a window-only control that painted nothing would stay
    // blank in a container that relies on the window.
    return CComControlBase::ProcessWindowMessage(window, message, wParam, lParam, result);
}

bool CCmotionpic::IsShown() const { return ViewAdviseSink() != nullptr || IsInPlaceActive(); }

void CCmotionpic::StopAnimation() { ReleasePicture(); }

void CCmotionpic::AdvanceAnimation(DWORD elapsedMs)
{
    // A delay of 25 hundredths is 250 ms: passes of 100 ms add up to 100, 200, then 300, so the
    // third one changes the frame.
    if (!m_picture.Advance(elapsedMs))
        return;
    // The container may release this control while it redraws; the last release then runs here.
    IUnknown* self = static_cast<ICmotionpic*>(this);
    self->AddRef();
    FireViewChange();
    // The object may be gone after this, so it must stay the last statement.
    self->Release();
}
