// Shared by the client's window tests: a scratch working folder (the client reads ZUNO\ZUNO.ini
// and ZUNO\res relative to it), GDI+, and a game dialog running in the frame with four players.
#pragma once

#include "TileTableDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Each test starts in an empty folder with a ZUNO subfolder; the ini file is absent.
class CScratchFolderTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes bAllowMandarin (nullptr: removes the file).
    void WriteMandarinValue(const char* value);
    // The value stored now, "<missing>" without the file or key.
    std::string StoredMandarinValue();
    void CopyOverlay(const char* fileName);

    std::string m_folder;
    std::string m_previous;
};

// Chairs 0 and 2 male, 1 and 3 female; the own chair is 2.
extern const char kFourPlayerTable[];

// The dialog in the frame; the destructor closes and deletes it.
class CRunningTable
{
public:
    explicit CRunningTable(const char* script = kFourPlayerTable);
    ~CRunningTable();
    CTileTableDlg& Dialog() { return *m_dialog; }
    bool IsRunning() const { return m_running; }
    // Sound lines logged since the last call.
    std::vector<std::string> NewSounds();

private:
    std::unique_ptr<CTileTableDlg> m_dialog;
    bool m_running = false;
    size_t m_soundsSeen = 0;
};

// Joined for messages: "a, b, c".
std::string JoinLines(const std::vector<std::string>& lines);

// Record bytes of the table commands.
std::vector<uint8_t> RoundStartRecord(uint8_t banker, const std::vector<uint8_t>& hand);
std::vector<uint8_t> DrawRecord(uint8_t chair, uint8_t wireTile, uint32_t serial);
std::vector<uint8_t> FlowerRecord(uint8_t chair, const std::vector<uint8_t>& flowers);
std::vector<uint8_t> ActionRecord(uint8_t chair, uint16_t code, uint8_t wireTile, uint8_t nextChair, uint32_t serial);
std::vector<uint8_t> HandRecord(uint8_t chair, const std::vector<uint8_t>& tiles, uint32_t serial);
