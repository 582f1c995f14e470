/*
 * Runs a dialog whose labels are written from two sources: a one-second timer updates the running
 * time, and the button copies the chosen voice.
 */
#include "SampleDlg.h"

#include "SampleIds.h"

namespace {
const UINT kClockTimer = 1;
}

BEGIN_MESSAGE_MAP(CSampleDlg, CDialog)
    ON_WM_TIMER()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_SAMPLE_BUTTON, OnStart)
END_MESSAGE_MAP()

CSampleDlg::CSampleDlg() : CDialog(IDD_SAMPLE) { m_icon = AfxGetApp()->LoadIcon(IDI_SAMPLE); }

void CSampleDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SAMPLE_BUTTON, m_startButton);
    DDX_Control(dx, IDC_SAMPLE_COMBO, m_voiceCombo);
}

BOOL CSampleDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_voiceCombo to its control; the AddString
    // calls below need that.
    CDialog::OnInitDialog();
    SetIcon(m_icon, TRUE);
    SetIcon(m_icon, FALSE);
    m_voiceCombo.AddString("普通话男声");
    m_voiceCombo.AddString("普通话女声");
    m_voiceCombo.AddString("方言");
    m_voiceCombo.SetCurSel(0);
    SetTimer(kClockTimer, 1000);
    return TRUE;
}

void CSampleDlg::OnTimer(UINT id)
{
    if (id != kClockTimer) {
        CDialog::OnTimer(id);
        return;
    }
    // This counts ticks, not clock time: Windows merges pending WM_TIMER messages, so a busy
    // program lags behind.
    ++m_seconds;
    ShowElapsed();
}

void CSampleDlg::ShowElapsed()
{
    CString text;
    text.Format("已运行 %d 秒", m_seconds);
    SetDlgItemText(IDC_SAMPLE_CLOCK, text);
}

void CSampleDlg::OnStart()
{
    CString voice;
    int selection = m_voiceCombo.GetCurSel();
    // With nothing selected, voice stays empty and the label shows only its prefix.
    if (selection != CB_ERR)
        m_voiceCombo.GetLBText(selection, voice);
    CString text;
    text.Format("开始：%s", (LPCSTR)voice);
    SetDlgItemText(IDC_SAMPLE_CHOICE, text);
}

HCURSOR CSampleDlg::OnQueryDragIcon() { return (HCURSOR)m_icon; }
