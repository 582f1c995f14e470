/*
 * Shows one profile card in a skinned dialog and lets the user add that person as a friend. The
 * setters fill the members first; OnInitDialog then places the buttons, and ShowTexts puts the
 * card's strings into the labels once. Avatar and level are not controls: each WM_PAINT draws them
 * over the frame from m_card and m_faces. The dialog does not destroy itself; both closing buttons
 * post WM_PROFILE_CLOSED with the object's address to the notify window, which decides what
 * becomes of it.
 */
#include "PersonInfoDlg.h"

#include "ExceptionLog.h"
#include "FaceImgMgr.h"
#include "ProfileActions.h"
#include "Resource.h"

namespace {

const char kSource[] = "PersonInfoDlg";

// Every label of the template, for their colours.
const UINT kLabels[] = {
    IDC_PROFILE_ACCOUNT_LABEL, IDC_PROFILE_ACCOUNT,     IDC_PROFILE_NICKNAME_LABEL, IDC_PROFILE_NICKNAME,
    IDC_PROFILE_GENDER,        IDC_PROFILE_CHARM,       IDC_PROFILE_BUSINESS,       IDC_PROFILE_AGE,
    IDC_PROFILE_HEIGHT,        IDC_PROFILE_EDUCATION,   IDC_PROFILE_ZODIAC,         IDC_PROFILE_CONSTELLATION,
    IDC_PROFILE_SCHOOL,        IDC_PROFILE_BLOODTYPE,   IDC_PROFILE_PROVINCE,       IDC_PROFILE_CITY,
    IDC_PROFILE_DESC,          IDC_PROFILE_LEVEL_LABEL,
};

// The framed avatar at (238, 58) and the level row at (94, 154).
const int kFrameX = 238, kFrameY = 58;
const int kAvatarX = 240, kAvatarY = 60, kAvatarSize = 100;
const POINT kLevelOrigin{94, 154};

}  // namespace

BEGIN_MESSAGE_MAP(CPersonInfoDlg, CMIVO_SkinDlg)
    ON_WM_PAINT()
    ON_BN_CLICKED(IDC_PROFILE_ADD, OnAddFriend)
    ON_BN_CLICKED(IDC_PROFILE_CLOSE, OnCloseDialog)
    ON_BN_CLICKED(IDC_PROFILE_DISMISS, OnCloseDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPersonInfoDlg::CPersonInfoDlg(HWND notifyWindow, CWnd* parent)
    : CMIVO_SkinDlg(IDD_PROFILE, parent), m_notifyWindow(notifyWindow)
{}

void CPersonInfoDlg::DoDataExchange(CDataExchange* dx)
{
    CMIVO_SkinDlg::DoDataExchange(dx);
    DDX_Control(dx, IDC_PROFILE_CLOSE, m_closeButton);
    DDX_Control(dx, IDC_PROFILE_ADD, m_addButton);
    DDX_Control(dx, IDC_PROFILE_DISMISS, m_dismissButton);
}

BOOL CPersonInfoDlg::OnInitDialog()
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        // The base call comes first because it runs DoDataExchange, which ties the three button
        // members to their windows; laid out earlier, they would have no window.
        CMIVO_SkinDlg::OnInitDialog();
        SetWindowText(m_title);
        LayOutCloseButton(*this, m_closeButton);
        LayOutTextButton(m_addButton, "加为好友");
        LayOutTextButton(m_dismissButton, "关闭");
        if (m_showAddButton == 0) {
            // A hidden button can still be reached by a keyboard mnemonic, so it is disabled as
            // well.
            m_addButton.EnableWindow(FALSE);
            m_addButton.ShowWindow(SW_HIDE);
        }
        ShowTexts();
        // A tool window of its own on the desktop: no taskbar button, no owner.
        ModifyStyleEx(WS_EX_APPWINDOW, WS_EX_TOOLWINDOW);
        ::SetWindowLongPtrA(m_hWnd, GWLP_HWNDPARENT, 0);
        return TRUE;
    });
}

void CPersonInfoDlg::ShowTexts()
{
    // The table below keeps bare pointers into these strings, so texts has to stay alive until the
    // loop has run.
    const tagProfileTexts texts = ProfileTexts(m_card);
    const struct
    {
        UINT id;
        const char* text;
    } labels[] = {
        {IDC_PROFILE_ACCOUNT_LABEL, "游戏账号："},      {IDC_PROFILE_ACCOUNT, texts.account.c_str()},
        {IDC_PROFILE_NICKNAME_LABEL, "中文昵称："},     {IDC_PROFILE_NICKNAME, texts.nickname.c_str()},
        {IDC_PROFILE_GENDER, texts.gender.c_str()},     {IDC_PROFILE_CHARM, texts.charm.c_str()},
        {IDC_PROFILE_BUSINESS, texts.business.c_str()}, {IDC_PROFILE_AGE, texts.age.c_str()},
        {IDC_PROFILE_HEIGHT, texts.height.c_str()},     {IDC_PROFILE_EDUCATION, texts.education.c_str()},
        {IDC_PROFILE_ZODIAC, texts.zodiac.c_str()},     {IDC_PROFILE_CONSTELLATION, texts.constellation.c_str()},
        {IDC_PROFILE_SCHOOL, texts.school.c_str()},     {IDC_PROFILE_BLOODTYPE, texts.bloodtype.c_str()},
        {IDC_PROFILE_PROVINCE, texts.province.c_str()}, {IDC_PROFILE_CITY, texts.city.c_str()},
        {IDC_PROFILE_DESC, texts.desc.c_str()},         {IDC_PROFILE_LEVEL_LABEL, "等        级："},
    };
    for (const auto& label : labels)
        SetDlgItemText(label.id, label.text);
}

void CPersonInfoDlg::OnAddFriend()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        if (m_session && m_prompts)
            AddFriendFromProfile(m_card, {m_friendCount, m_checkLimit, m_removeAtLimit}, *m_session, *m_prompts);
    });
}

void CPersonInfoDlg::OnCloseDialog()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        // Posted, not sent: this handler returns before the receiver acts, so the receiver may
        // destroy the dialog without pulling the object from under running code.
        if (m_notifyWindow)
            ::PostMessageA(m_notifyWindow, WM_PROFILE_CLOSED, reinterpret_cast<WPARAM>(this), 0);
    });
}

void CPersonInfoDlg::OnPaint()
{
    GuardedCallFrom(kSource, __LINE__, [&] {
        // Built before the iconic test: its constructor begins the paint and validates the window,
        // without which WM_PAINT would keep coming.
        CPaintDC dc(this);
        if (IsIconic())
            return;
        DrawFrame(&dc);
        PaintAvatarAndLevel(&dc);
    });
}

void CPersonInfoDlg::PaintAvatarAndLevel(CDC* dc)
{
    if (!m_faces)
        return;
    CImage* face = m_faces->GetFace(DrawnFaceId(m_card.faceId), IsFemaleCard(m_card));
    if (face) {
        // Each fill starts one pixel further in or ends one earlier, which leaves lines one pixel
        // wide: columns 238 and 239 keep the two darker colours, 340 and 341 the light one, and
        // the rows follow the same pattern. The avatar then covers columns 240 to 339, so it looks
        // sunken.
        dc->FillSolidRect(kFrameX, kFrameY, 104, 104, 0x99A8AC);
        dc->FillSolidRect(kFrameX + 1, kFrameY + 1, 103, 103, 0xE1FFFF);
        dc->FillSolidRect(kFrameX + 1, kFrameY + 1, 102, 102, 0x716F64);
        dc->FillSolidRect(kFrameX + 2, kFrameY + 2, 101, 101, 0xE1FFFF);
        face->BitBlt(dc->GetSafeHdc(), kAvatarX, kAvatarY, kAvatarSize, kAvatarSize, 0, 0);
    }
    // A peer's huge experience makes a long row: it ends before the avatar's frame.
    const HDC hdc = dc->GetSafeHdc();
    // The clip is meant for the level row alone: RestoreDC brings back the old one for whatever is
    // drawn on this DC next.
    const int saved = ::SaveDC(hdc);
    if (face)
        ::ExcludeClipRect(hdc, kFrameX, 0, 0x7FFF, 0x7FFF);
    m_faces->DrawLevel(ProfileLevel(m_card.experience), dc, kLevelOrigin);
    ::RestoreDC(hdc, saved);
}

// Asked for each control before it is drawn. The labels listed in kLabels get LabelColours;
// everything else keeps the base class's brush.
HBRUSH CPersonInfoDlg::OnCtlColor(CDC* dc, CWnd* window, UINT ctlColor)
{
    return GuardedCallFrom(kSource, __LINE__, [&] {
        const int id = window ? window->GetDlgCtrlID() : 0;
        for (UINT label : kLabels) {
            if (id == static_cast<int>(label))
                return LabelColours(dc, m_labelBrush, m_background);
        }
        return CMIVO_SkinDlg::OnCtlColor(dc, window, ctlColor);
    });
}
