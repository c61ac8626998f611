// The X STRING form of the clipboard text, made piece by piece.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "desktop/qt/x11_latin1_text.h"
#include "tests/support/case_names.h"

namespace {

using desktop::qt::Latin1Text;

struct Latin1Case {
    const char* what;
    std::string utf8;
    std::string latin1;
};

// The cases of the tables here print as their `what` text.
using testsupport::PrintTo;

class Latin1TextTest : public ::testing::TestWithParam<Latin1Case> {};

// However the requestors cut it, the pieces make the whole Latin-1 text,
// characters cut at a piece's edge among them.
TEST_P(Latin1TextTest, PiecesOfAnySizeMakeTheWholeText) {
    const Latin1Case& c = GetParam();
    for (const std::size_t pieceSize :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, c.latin1.size() + 1}) {
        Latin1Text text(std::make_shared<const std::string>(c.utf8));
        std::string joined;
        for (std::size_t offset = 0;; offset += pieceSize) {
            const std::string_view piece = text.Piece(offset, pieceSize);
            if (piece.empty()) {
                break;
            }
            joined += piece;
        }
        EXPECT_EQ(joined, c.latin1) << "pieces of " << pieceSize;
        EXPECT_LE(text.Size(), joined.size());
    }
}

// A requestor that asks again from the start gets the same bytes.
TEST_P(Latin1TextTest, ASecondRequestorGetsTheSameBytes) {
    const Latin1Case& c = GetParam();
    Latin1Text text(std::make_shared<const std::string>(c.utf8));
    const std::string first(text.Piece(0, c.latin1.size()));
    EXPECT_EQ(std::string(text.Piece(0, c.latin1.size())), first);
    EXPECT_EQ(first, c.latin1);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Latin1TextTest,
    ::testing::Values(Latin1Case{"ascii", "plain text\nline two", "plain text\nline two"},
                      Latin1Case{"latin1_letters",
                                 "Gr\xC3\xBC\xC3\x9F"
                                 "e caf\xC3\xA9",
                                 "Gr\xFC\xDF"
                                 "e caf\xE9"},
                      Latin1Case{"beyond_latin1", "a \xE2\x80\x93 b \xF0\x9F\x98\x80 c",
                                 "a ? b ? c"},
                      Latin1Case{"stray_bytes",
                                 "a\x80"
                                 "b\xC3",
                                 "a?b?"},
                      Latin1Case{"empty", "", ""}),
    testsupport::NameFromWhat{});

// A text of ASCII only is served as it stands: no copy of it is made.
TEST(Latin1TextShareTest, AsciiIsServedFromTheTextItself) {
    const auto utf8 = std::make_shared<const std::string>("only ascii here");
    Latin1Text text(utf8);
    EXPECT_EQ(text.Piece(5, 5).data(), utf8->data() + 5);
    EXPECT_EQ(text.Size(), utf8->size());
}

}  // namespace
