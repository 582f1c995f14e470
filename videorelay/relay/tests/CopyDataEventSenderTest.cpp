/*
 * Sends events to a real window in the test's own process and checks which of them arrive and with
 * what content.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "CopyDataEventSender.h"
#include "VideoChatRecords.h"
#include "WinTest.h"

namespace {

// Holds the count and fields of the latest WM_COPYDATA; the data pointer is not kept, as it is
// valid only during the message.
struct Received
{
    int count = 0;
    ULONG_PTR kind = 0;
    DWORD size = 0;
    WPARAM from = 0;
};

TEST(CopyDataEventSender, SendsOnlyToAWindowOfTheHostProcess)
{
    Received received;
    wintest::TestWindow host("host", 100, 100, [&](HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
        if (message != WM_COPYDATA)
            return false;
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        ++received.count;
        received.kind = data->dwData;
        received.size = data->cbData;
        received.from = wParam;
        *result = 0;
        return true;
    });
    const BYTE record[100] = {1};
    HWND own = reinterpret_cast<HWND>(0x77);

    // Any process id but the current one will do: the window's real owner then differs and the
    // event is dropped.
    CCopyDataEventSender stranger(GetCurrentProcessId() + 4);
    stranger.Send(host.Handle(), own, record, sizeof record);
    EXPECT_EQ(received.count, 0) << "a window of another process than the host got the event";

    CCopyDataEventSender sender(GetCurrentProcessId());
    sender.Send(host.Handle(), own, record, sizeof record);
    EXPECT_EQ(received.count, 1);
    EXPECT_EQ(received.kind, static_cast<ULONG_PTR>(VCHAT_EVENT));
    EXPECT_EQ(received.size, 100u);
    EXPECT_EQ(received.from, reinterpret_cast<WPARAM>(own));

    // Neither handle yields an owning process, so the count stays at 1.
    sender.Send(reinterpret_cast<HWND>(0x4321), own, record, sizeof record);  // no such window
    sender.Send(nullptr, own, record, sizeof record);
    EXPECT_EQ(received.count, 1);
}

}  // namespace
