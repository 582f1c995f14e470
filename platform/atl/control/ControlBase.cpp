/*
 * Carries a control through its life in a container: activation in place, a child window,
 * painting, change notices and the way back. InPlaceActivate obtains the site, frame and window,
 * UIActivate adds focus and the active object, and the two deactivation methods undo this in the
 * opposite order. Messages reach the object through a pointer stored in its window, which is
 * cleared before the window is destroyed. Calls to the container can come back into the control,
 * so state flags change before most of those calls. Advise holders are created on first use.
 */
#include "ControlBase.h"

#include "ComResult.h"

namespace {

const wchar_t kWindowClass[] = L"SuiteAtlControlWindow";

int ScreenPixelsPerInch(int axis)
{
    HDC screen = GetDC(nullptr);
    // The fallback of 96 also keeps a zero from becoming the divisor in PixelsToHiMetric.
    int perInch = screen ? GetDeviceCaps(screen, axis) : 96;
    if (screen)
        ReleaseDC(nullptr, screen);
    return perInch > 0 ? perInch : 96;
}

}  // namespace

CComControlBase::~CComControlBase()
{
    // A container that forgot to deactivate the control must not keep a window whose procedure
    // points at a destroyed object.
    if (m_window) {
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
}

HRESULT CComControlBase::OnDraw(HDC, const RECT&) { return S_OK; }

bool CComControlBase::ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    switch (message) {
    case WM_PAINT:
        PaintWindow(window);
        result = 0;
        return true;
    case WM_ERASEBKGND:
        // The control's window has no background of its own: what it leaves undrawn shows the
        // container's, painted by the nearest ancestor that erases.
        result = PaintContainerBackground(window, reinterpret_cast<HDC>(wParam)) ? 1 : 0;
        return true;
    case WM_MOUSEACTIVATE:
        // A click activates the control in its container, as a control expects.
        if (m_inPlaceActive && !m_uiActive)
            UIActivate();
        // The message counts as unhandled so that DefWindowProcW still decides the mouse
        // activation result.
        return false;
    default:
        return false;
    }
}

// Offers the erase to one ancestor after another until one reports that it painted, with the
// device context shifted so that the ancestor draws in its own coordinates.
bool CComControlBase::PaintContainerBackground(HWND window, HDC dc)
{
    for (HWND ancestor = GetParent(window); ancestor; ancestor = GetParent(ancestor)) {
        POINT origin{0, 0};
        MapWindowPoints(window, ancestor, &origin, 1);
        POINT previous;
        // For a control at (30, 20) in the ancestor, the origin moves by (-30, -20), so the
        // ancestor's point (30, 20) lands on the control's (0, 0).
        OffsetViewportOrgEx(dc, -origin.x, -origin.y, &previous);
        LRESULT erased = SendMessageW(ancestor, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        // The shift is undone before the next ancestor, whose offset is measured from the
        // control's window again.
        SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
        if (erased)
            return true;
        // A window without WS_CHILD is top-level; GetParent would go on to its owner, which is not
        // behind the control.
        if (!(GetWindowLongW(ancestor, GWL_STYLE) & WS_CHILD))
            break;
    }
    return false;
}

void CComControlBase::PaintWindow(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (dc) {
        RECT client;
        GetClientRect(window, &client);
        OnDraw(dc, client);
    }
    EndPaint(window, &paint);
}

HRESULT CComControlBase::FireViewChange()
{
    if (m_inPlaceActive) {
        if (m_window) {
            InvalidateRect(m_window, nullptr, TRUE);
            return S_OK;
        }
        // Active without a window of its own, the control can only ask the site to repaint.
        CComPtr<IOleInPlaceSiteWindowless> windowless;
        if (m_inPlaceSite && SUCCEEDED(m_inPlaceSite.QueryInterface(IID_IOleInPlaceSiteWindowless, windowless)))
            return windowless->InvalidateRect(nullptr, TRUE);
        return S_OK;
    }
    // The sink may release this control while it hears of the change: keep it alive for the call.
    CComPtr<IAdviseSink> sink = m_viewSink;
    if (sink)
        sink->OnViewChange(DVASPECT_CONTENT, -1);
    return S_OK;
}

void CComControlBase::SendOnClose()
{
    // The local reference keeps the holder alive should a sink release the control during the
    // call.
    CComPtr<IOleAdviseHolder> holder = m_oleAdviseHolder;
    if (holder)
        holder->SendOnClose();
}

SIZEL CComControlBase::PixelsToHiMetric(const SIZE& pixels)
{
    // HIMETRIC counts 2540 units to the inch: at 96 pixels per inch, 48 pixels become 48 * 2540 /
    // 96 = 1270. MulDiv rounds to the nearest unit and avoids overflow in the product.
    return SIZEL{MulDiv(pixels.cx, 2540, ScreenPixelsPerInch(LOGPIXELSX)),
                 MulDiv(pixels.cy, 2540, ScreenPixelsPerInch(LOGPIXELSY))};
}

SIZE CComControlBase::HiMetricToPixels(const SIZEL& himetric)
{
    return SIZE{MulDiv(himetric.cx, ScreenPixelsPerInch(LOGPIXELSX), 2540),
                MulDiv(himetric.cy, ScreenPixelsPerInch(LOGPIXELSY), 2540)};
}

HRESULT CComControlBase::SetClientSiteImpl(IOleClientSite* site)
{
    // A container taking its site away ends the in-place session that the site carried.
    if (!site)
        InPlaceDeactivateImpl();
    m_clientSite = site;
    return S_OK;
}

// Starts the in-place session unless one is running, then activates the user interface if the verb
// asks for it. On an active control that verb therefore goes straight to UIActivate.
HRESULT CComControlBase::InPlaceActivate(LONG verb, const RECT* position)
{
    if (!m_clientSite)
        return S_OK;  // nothing to activate in: the container calls again once it has a site
    if (!m_inPlaceActive) {
        CComPtr<IOleInPlaceSite> site;
        if (FAILED(m_clientSite.QueryInterface(IID_IOleInPlaceSite, site)) || !site)
            return E_FAIL;
        // The site refuses with S_FALSE, which is a success code, so only S_OK may pass.
        if (site->CanInPlaceActivate() != S_OK)
            return E_FAIL;
        RETURN_IF_FAILED(site->OnInPlaceActivate());
        // Both members are set as soon as the site has been told, because InPlaceDeactivateImpl
        // relies on them to send the matching OnInPlaceDeactivate if a later step fails.
        m_inPlaceSite = site;
        m_inPlaceActive = true;

        HWND parent = nullptr;
        if (FAILED(site->GetWindow(&parent)) || !parent) {
            InPlaceDeactivateImpl();
            return E_FAIL;
        }
        RECT positionRect{0, 0, 0, 0};
        RECT clipRect{0, 0, 0, 0};
        OLEINPLACEFRAMEINFO frameInfo{};
        frameInfo.cb = sizeof(frameInfo);
        m_inPlaceFrame.Release();
        m_inPlaceUIWindow.Release();
        site->GetWindowContext(m_inPlaceFrame.Receive(), m_inPlaceUIWindow.Receive(), &positionRect, &clipRect,
                               &frameInfo);
        // The caller's rectangle is used only when the site has supplied none, or an empty one.
        if (IsRectEmpty(&positionRect) && position)
            positionRect = *position;
        if (!CreateInPlaceWindow(parent, positionRect)) {
            InPlaceDeactivateImpl();
            return E_FAIL;
        }
    }
    if (verb == OLEIVERB_UIACTIVATE)
        return UIActivate();
    return S_OK;
}

// Registers the window class on first use for this module, then creates the child window. Messages
// sent during creation already reach the control, while m_window is still null.
bool CComControlBase::CreateInPlaceWindow(HWND parent, const RECT& position)
{
    HINSTANCE instance = ModuleInstance();
    WNDCLASSW windowClass{};
    if (!GetClassInfoW(instance, kWindowClass, &windowClass)) {
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = WindowProcedure;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kWindowClass;
        if (!RegisterClassW(&windowClass))
            return false;
    }
    m_positionRect = position;
    // The rectangle holds edges, not sizes: {10, 20, 110, 70} gives a window of 100 by 50 at (10,
    // 20). The last argument hands the object to WM_NCCREATE.
    m_window = CreateWindowExW(0, kWindowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                               position.left, position.top, position.right - position.left,
                               position.bottom - position.top, parent, nullptr, instance, this);
    return m_window != nullptr;
}

HRESULT CComControlBase::UIActivate()
{
    if (!m_inPlaceActive || m_uiActive)
        return S_OK;
    // Set before the container is called and before SetFocus, so a nested activation returns at
    // once.
    m_uiActive = true;
    if (m_inPlaceSite)
        m_inPlaceSite->OnUIActivate();
    if (m_inPlaceFrame)
        m_inPlaceFrame->SetActiveObject(ActiveObjectInterface(), nullptr);
    if (m_inPlaceUIWindow)
        m_inPlaceUIWindow->SetActiveObject(ActiveObjectInterface(), nullptr);
    if (m_window)
        SetFocus(m_window);
    return S_OK;
}

// Withdraws the active object from the document window and the frame before telling the site. The
// cleared flag makes a nested or repeated call do nothing.
HRESULT CComControlBase::UIDeactivateImpl()
{
    if (!m_uiActive)
        return S_OK;
    m_uiActive = false;
    if (m_inPlaceUIWindow)
        m_inPlaceUIWindow->SetActiveObject(nullptr, nullptr);
    if (m_inPlaceFrame)
        m_inPlaceFrame->SetActiveObject(nullptr, nullptr);
    if (m_inPlaceSite)
        m_inPlaceSite->OnUIDeactivate(FALSE);
    return S_OK;
}

// Ends the session completely; calling it on an inactive control is harmless, which lets
// SetClientSiteImpl and the failure paths use it freely.
HRESULT CComControlBase::InPlaceDeactivateImpl()
{
    if (!m_inPlaceActive)
        return S_OK;
    // This must come first, since it still needs the site, frame and document window released
    // below.
    UIDeactivateImpl();
    m_inPlaceActive = false;
    if (m_window) {
        HWND window = m_window;
        // With the member and the stored pointer cleared, messages sent by DestroyWindow go to
        // DefWindowProcW and no longer reach the control.
        m_window = nullptr;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
    // The local reference lets the site hear the final notice after the members have been dropped.
    CComPtr<IOleInPlaceSite> site = m_inPlaceSite;
    m_inPlaceSite.Release();
    m_inPlaceFrame.Release();
    m_inPlaceUIWindow.Release();
    if (site)
        site->OnInPlaceDeactivate();
    return S_OK;
}

HRESULT CComControlBase::SetObjectRectsImpl(const RECT* position, const RECT*)
{
    if (!position)
        return E_POINTER;
    m_positionRect = *position;
    if (m_window)
        SetWindowPos(m_window, nullptr, position->left, position->top, position->right - position->left,
                     position->bottom - position->top, SWP_NOZORDER | SWP_NOACTIVATE);
    return S_OK;
}

// There is room for one view sink: a new one replaces the old, and null ends the notifications.
HRESULT CComControlBase::SetViewAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink)
{
    m_viewAspects = aspects;
    m_viewFlags = flags;
    m_viewSink = sink;
    return S_OK;
}

HRESULT CComControlBase::GetViewAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink)
{
    if (aspects)
        *aspects = m_viewAspects;
    if (flags)
        *flags = m_viewFlags;
    if (sink) {
        *sink = m_viewSink;
        // The caller receives its own reference and has to release it.
        if (*sink)
            (*sink)->AddRef();
    }
    return S_OK;
}

HRESULT CComControlBase::OleAdvise(IAdviseSink* sink, DWORD* connection)
{
    if (!m_oleAdviseHolder)
        RETURN_IF_FAILED(CreateOleAdviseHolder(m_oleAdviseHolder.Receive()));
    return m_oleAdviseHolder->Advise(sink, connection);
}

HRESULT CComControlBase::OleUnadvise(DWORD connection)
{
    return m_oleAdviseHolder ? m_oleAdviseHolder->Unadvise(connection) : OLE_E_NOCONNECTION;
}

HRESULT CComControlBase::OleEnumAdvise(IEnumSTATDATA** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    return m_oleAdviseHolder ? m_oleAdviseHolder->EnumAdvise(out) : E_FAIL;
}

HRESULT CComControlBase::DataAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection)
{
    if (!m_dataAdviseHolder)
        RETURN_IF_FAILED(CreateDataAdviseHolder(m_dataAdviseHolder.Receive()));
    // The holder gets the control's data object so that it can fetch the data to send to sinks.
    return m_dataAdviseHolder->Advise(DataObjectInterface(), format, flags, sink, connection);
}

HRESULT CComControlBase::DataUnadvise(DWORD connection)
{
    return m_dataAdviseHolder ? m_dataAdviseHolder->Unadvise(connection) : OLE_E_NOCONNECTION;
}

HRESULT CComControlBase::DataEnumAdvise(IEnumSTATDATA** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    return m_dataAdviseHolder ? m_dataAdviseHolder->EnumAdvise(out) : E_FAIL;
}

void CComControlBase::UnregisterWindowClass(HINSTANCE instance) { UnregisterClassW(kWindowClass, instance); }

LRESULT CALLBACK CComControlBase::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        // CreateInPlaceWindow passed a CComControlBase pointer, so the cast back below uses
        // exactly that type.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* control = reinterpret_cast<CComControlBase*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    LRESULT result = 0;
    // The pointer is null before WM_NCCREATE and after deactivation; such messages take the
    // default path, as do those the control leaves unhandled.
    if (control && control->ProcessWindowMessage(window, message, wParam, lParam, result))
        return result;
    return DefWindowProcW(window, message, wParam, lParam);
}
