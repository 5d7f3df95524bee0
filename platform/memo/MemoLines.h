// The lines of a memo: a plain store that is the memo's text, shown by its view.
#pragma once

#include "platform/storage/LargeBlocks.h"
#include "platform/storage/Lists.h"
#include "platform/storage/Arena.h"
#include "platform/memo/LinePlaces.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Lines read back exactly as they were appended, typed or pasted, whatever
// characters they hold; a line feed inside a line stays part of it. Every
// change the program makes (Append, Clear, SetText) is reported to the
// observer, at once or, inside BeginUpdate/EndUpdate, once when EndUpdate
// commits the batch; the observer hears of each change before it, too. EndUpdate may raise (std::bad_alloc) when the observer
// cannot take the batch; the lines themselves are whole either way. The
// characters of the lines lie in an arena, and each line is its place there.
class TMemoLines : public TStrings {
public:
    class Observer {
    public:
        // The lines from first on were replaced: removed lines went, and the
        // lines from first to the end are what is there now. endsWithBreak
        // says whether the change left the caret on a fresh line below the
        // last one, as an append does.
        virtual void LinesReplaced(int first, int removed, bool endsWithBreak) = 0;
        // The lines from first on are about to be replaced and still read as
        // before: what goes can be read here, as it cannot afterwards. In a
        // batch this comes before each of its changes. A raise here leaves
        // the lines as they were.
        virtual void LinesReplacing(int /*first*/) {}

    protected:
        ~Observer() = default;
    };

    int Count() const override { return static_cast<int>(lines_.size()); }
    std::string Strings(int index) const override;
    void Append(const std::string& line) override;
    void Clear() override;
    std::string Text() const override;
    void SetText(const std::string& text) override;

    // The view's side: a line where it lies, and the user's own edits, which
    // replace count lines from first and are not reported back.
    std::string_view Line(int index) const { return places_.Line(lines_[static_cast<std::size_t>(index)]); }
    void Replace(int first, int count, std::span<const std::string_view> lines);
    // Returns the observer it replaces.
    Observer* SetObserver(Observer* observer) { return std::exchange(observer_, observer); }

protected:
    void SetUpdateState(bool updating) override;

private:
    using Places = std::vector<LinePlaces::Place, LargeBlockAllocator<LinePlaces::Place>>;
    void Replacing(int first);
    void Changed(int first, int oldCount, bool endsWithBreak);
    // Makes room for one more line, so that adding it cannot fail.
    void MakeRoomForOneMore();
    // Copies the lines into a fresh arena once most of the stored text is
    // no longer used.
    void CompactIfMostlyUnused();

    Places lines_;
    LinePlaces places_;
    Arena text_;
    Observer* observer_ = nullptr;
    // The batch so far: the first line it changed and the count before it.
    int batchFirst_ = -1;
    int batchOldCount_ = 0;
    bool batchEndsWithBreak_ = false;
};
