#pragma once
// An observer of a transcript that writes down what it was told, one line a notification:
// "insert first-last", "remove first-last", "reset" and "change row fields".
#include "models/chat_transcript.h"

#include <QStringList>

struct TranscriptRecorder : ChatTranscriptObserver {
    QStringList calls;
    void transcriptAboutToInsert(int first, int last) override { calls << QStringLiteral("insert %1-%2").arg(first).arg(last); }
    void transcriptInserted() override {}
    void transcriptAboutToRemove(int first, int last) override { calls << QStringLiteral("remove %1-%2").arg(first).arg(last); }
    void transcriptRemoved() override {}
    void transcriptAboutToReset() override { calls << QStringLiteral("reset"); }
    void transcriptReset() override {}
    void transcriptChanged(int row, MessageField fields) override
    {
        calls << QStringLiteral("change %1 %2").arg(row).arg(unsigned(fields));
    }
};
