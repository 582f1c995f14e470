/*
 * Runs dialog boxes from resource or in-memory templates. Create, CreateIndirect and DoModal all
 * meet in CreateDlgIndirect, which makes the window while a creation hook ties it to the CDialog.
 * A modal dialog is created as a modeless one and then given its own message loop. DoModal
 * disables the owner first, waits for EndDialog to set a result, then enables the owner and
 * destroys the window.
 */
#include "mfc/afxdlg.h"

#include "mfc/afxapp.h"

void AfxHookWindowCreate(CWnd* wnd);
bool AfxUnhookWindowCreate();

namespace {

// Everything reaches the object through the subclassed window procedure; the dialog procedure
// only lets DefDlgProc do its default work.
INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

}  // namespace

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_lpszTemplateName(MAKEINTRESOURCEA(templateId)), m_nIDHelp(templateId), m_pParentWnd(parent)
{}

CDialog::CDialog(LPCSTR templateName, CWnd* parent) : m_lpszTemplateName(templateName), m_pParentWnd(parent) {}

LPCDLGTEMPLATEA CDialog::LoadTemplate(HINSTANCE* instance) const
{
    *instance = AfxFindResourceHandle(m_lpszTemplateName, (LPCSTR)RT_DIALOG);
    HRSRC resource = ::FindResourceA(*instance, m_lpszTemplateName, (LPCSTR)RT_DIALOG);
    if (!resource)
        return nullptr;
    HGLOBAL loaded = ::LoadResource(*instance, resource);
    // The locked pointer refers to resource data that lives as long as the module, so nobody
    // unlocks or frees it.
    return loaded ? static_cast<LPCDLGTEMPLATEA>(::LockResource(loaded)) : nullptr;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_nIDHelp = templateId;
    return Create(MAKEINTRESOURCEA(templateId), parent);
}

BOOL CDialog::Create(LPCSTR templateName, CWnd* parent)
{
    m_lpszTemplateName = templateName;
    if (!parent)
        parent = AfxGetMainWnd();
    m_pParentWnd = parent;
    HINSTANCE instance = nullptr;
    LPCDLGTEMPLATEA dialogTemplate = LoadTemplate(&instance);
    return dialogTemplate ? CreateDlgIndirect(dialogTemplate, parent, instance) : FALSE;
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATEA dialogTemplate, CWnd* parent)
{
    if (!parent)
        parent = AfxGetMainWnd();
    m_pParentWnd = parent;
    return CreateDlgIndirect(dialogTemplate, parent, AfxGetResourceHandle());
}

BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATEA dialogTemplate, CWnd* parent, HINSTANCE instance)
{
    // The hook has to be set immediately before the window is made, so that messages sent during
    // creation, WM_INITDIALOG among them, already reach this object.
    AfxHookWindowCreate(this);
    HWND hwnd = ::CreateDialogIndirectParamA(instance, dialogTemplate, parent->GetSafeHwnd(), &AfxDlgProc, 0);
    // As in MFC, false means the hook was never used: no window was attached, so no WM_NCDESTROY
    // will come and PostNcDestroy is called by hand.
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    // Success needs a window that is still attached to this object.
    return hwnd != nullptr && m_hWnd == hwnd;
}

INT_PTR CDialog::DoModal()
{
    HINSTANCE instance = nullptr;
    LPCDLGTEMPLATEA dialogTemplate = LoadTemplate(&instance);
    if (!dialogTemplate)
        return -1;

    // The owner is a top-level window; with no parent and no main window the dialog stands alone.
    CWnd* parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    HWND owner = parent ? ::GetAncestor(parent->GetSafeHwnd(), GA_ROOT) : nullptr;
    if (owner == m_hWnd)
        owner = nullptr;
    // Only an owner found enabled is disabled and later enabled again, so a nested modal dialog
    // leaves alone an owner that an outer one had disabled.
    bool reenableOwner = false;
    if (owner && ::IsWindowEnabled(owner)) {
        ::EnableWindow(owner, FALSE);
        reenableOwner = true;
    }

    m_nModalResult = -1;
    // Set before creation, so that EndDialog called from OnInitDialog takes the modal branch.
    m_nFlags |= WF_CONTINUEMODAL;
    if (CreateDlgIndirect(dialogTemplate, CWnd::FromHandle(owner), instance)) {
        // OnInitDialog may already have ended the dialog.
        if (m_nFlags & WF_CONTINUEMODAL) {
            ShowWindow(SW_SHOWNORMAL);
            RunModalLoop(0);
        }
        if (m_hWnd)
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    m_nFlags &= ~WF_CONTINUEMODAL;

    // Give activation back to the owner before the dialog goes away.
    if (reenableOwner)
        ::EnableWindow(owner, TRUE);
    if (owner && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(owner);
    // Destroying comes last; with the owner still disabled, Windows would pass activation to some
    // other window.
    DestroyWindow();
    // Read after the window is gone, so an object run modally must not delete itself in
    // PostNcDestroy.
    return m_nModalResult;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    // TRUE lets Windows set the initial focus; an override that sets the focus itself returns
    // FALSE.
    return TRUE;
}

void CDialog::OnOK()
{
    // Failed validation keeps the dialog open with the user's input.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result)
{
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(result);
    else
        m_nModalResult = result;
    ::EndDialog(m_hWnd, result);
}

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    // Keyboard and mouse input for the dialog's controls: Tab, arrows, Enter, Escape, mnemonics.
    bool input = (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) ||
                 (msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST);
    if (!input || !m_hWnd)
        return FALSE;
    // The pumps fetch messages in their wide form (see CWinApp::PumpMessage).
    return ::IsDialogMessageW(m_hWnd, msg);
}
