// CMIVO_MsgDlg: the small topmost notice that slides up from the bottom of the work area when a
// friend comes online or goes offline, someone asks to become a friend or refuses the user's
// request. The friends window makes one per event, fills it, opens and shows it and keeps it;
// the notice rises, stays, sinks and closes itself (a request stays until it is clicked, and the
// click opens the request dialog), then posts WM_NOTICE_CLOSED to the friends window, which
// deletes it. Several stand one above the other. UI thread only.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "mfc/afxwin.h"

#include "FriendRequest.h"
#include "MivoSkinImage.h"
#include "NoticeSlide.h"

// To the owner when a notice has closed itself: wParam the notice object, lParam 0.
const UINT WM_NOTICE_CLOSED = 0x469;

// The work area of the screen that holds the window (the primary screen when none does).
tagWorkArea NoticeWorkArea(HWND window);

class CMIVO_MsgDlg : public CWnd, private INoticeWindow
{
public:
    // Runs the request dialog modally for the requester a click on a "请求消息" notice hands over.
    using RequestDialog = std::function<void(const tagFriendRequest&)>;

    CMIVO_MsgDlg();
    ~CMIVO_MsgDlg() override;

    void SetName(const std::string& name) { m_name = name; }
    void SetKind(const std::string& kind);
    void SetRequestText(const std::string& text) { m_requestText = text; }
    // The requester's nickname, numbers and friend count; the account and text are the name and
    // the request text.
    void SetRequester(const tagFriendRequest& requester) { m_requester = requester; }
    void SetRequestDialog(RequestDialog dialog) { m_requestDialog = std::move(dialog); }
    // The place in the stack of notices up (0 at the bottom); set before opening.
    void SetSlot(int slot) { m_slide.SetSlot(slot); }
    int Slot() const { return m_slide.Slot(); }
    const std::string& Name() const { return m_name; }
    const std::string& Kind() const { return m_kind; }
    CNoticeSlide::Phase Phase() const { return m_slide.GetPhase(); }

    // Creates the popup owned by `owner`, topmost, and starts rising; the caller shows it.
    BOOL OpenNotice(HWND owner);

protected:
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT id);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // INoticeWindow
    void StartTimer(unsigned id, unsigned milliseconds) override;
    void StopTimer(unsigned id) override;
    tagWorkArea WorkArea() override;
    void Place(const tagNoticePlace& place) override;
    void CloseWindow() override;
    void NotifyClosed() override;

    void Paint(CDC* dc);

    CMivoSkinImage m_background;
    std::string m_name = "The Message To Prompt...";
    std::string m_kind = "Raviror Oreruviv";
    std::string m_requestText;
    tagFriendRequest m_requester;
    RequestDialog m_requestDialog;
    HWND m_owner = nullptr;
    CFont m_font;
    CNoticeSlide m_slide;
    // Expires with the object: a click's request dialog checks it before touching the notice,
    // which the friends window may have deleted meanwhile.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};
