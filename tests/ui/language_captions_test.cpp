// The Language menu: sixteen captions switch between English and Albanian, nothing else moves.
#include "about_windows.h"

#include "ui/access/AccessKeys.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using about_test::Windows;

// One caption with the three texts it must show: on fresh windows, after English and after
// Albanian. The start and Albanian texts are kept apart because they can differ: Ngjite1 starts as
// "Ngjite (Paste)" but Albanian sets "Ngjite(Paste)", and DonacionBlej1 goes from "Donacion" to
// "Donacion/Blej".
struct Row {
    const char *target;
    // Takes the windows as an argument because each test builds its own. It also hides that menus
    // are read through title() and the other objects through text().
    std::function<QString(Windows &)> caption;
    QString atStart;
    QString english;
    QString shqip;
};

// In the order the captions are set.
const std::vector<Row> &rows() {
    // Built at the first call and shared by the tests. The lambdas capture nothing, so no row
    // holds on to the windows of an earlier test.
    static const std::vector<Row> table{
        {"Skedari1", [](Windows &w) { return w.form1.Skedari1->title(); }, "Skedari", "File",
         "Skedari"},
        {"Qele1", [](Windows &w) { return w.form1.Qele1->text(); }, "Qele", "Open", "Qele"},
        {"Majemen1", [](Windows &w) { return w.form1.Majemen1->text(); }, "Majemen", "Save",
         "Majemen"},
        {"MajemenSi1", [](Windows &w) { return w.form1.MajemenSi1->text(); }, "Majemen Si...",
         "Save As...", "Majemen Si..."},
        {"Mshele1", [](Windows &w) { return w.form1.Mshele1->text(); }, "Mshele", "Exit", "Mshele"},
        {"Ndryshimi1", [](Windows &w) { return w.form1.Ndryshimi1->title(); }, "Ndryshimi", "Edit",
         "Ndryshimi"},
        {"Kopjoj1", [](Windows &w) { return w.form1.Kopjoj1->text(); }, "Kopjoj", "Copy", "Kopjoj"},
        {"Ngjite1", [](Windows &w) { return w.form1.Ngjite1->text(); }, "Ngjite (Paste)", "Paste",
         "Ngjite(Paste)"},
        {"MsheleTingaro91", [](Windows &w) { return w.form1.MsheleTingaro91->text(); },
         "Mshele Tingaro9", "Exit Tingaro9", "Mshele Tingaro9"},
        {"DonacionBlej1", [](Windows &w) { return w.form1.DonacionBlej1->title(); }, "Donacion",
         "Donation/Buy", "Donacion/Blej"},
        {"Donacion1", [](Windows &w) { return w.form1.Donacion1->text(); }, "Donacion", "Donation",
         "Donacion"},
        {"lshojeb", [](Windows &w) { return w.form1.lshojeb->text(); }, "Lexo", "Start", "Lexo"},
        {"naleb", [](Windows &w) { return w.form1.naleb->text(); }, "Nale", "Stop", "Nale"},
        {"CheckBox3", [](Windows &w) { return w.form1.CheckBox3->text(); },
         "Lexo shkronj pas shkronje", "Read letter after letter", "Lexo shkronj pas shkronje"},
        {"Label2", [](Windows &w) { return w.form2.Label2->text(); },
         "Gjuha programuese: C++ / Qt 6", "Development Environment: C++ / Qt 6",
         "Gjuha programuese: C++ / Qt 6"},
        {"Button1", [](Windows &w) { return w.form2.Button1->text(); }, "Donacion me Paypal.",
         "Donate with Paypal.", "Donacion me Paypal."},
    };
    return table;
}

// The caption as a reader sees it: the access key's mark is no part of it.
QString shown(Windows &w, const Row &row) {
    return ui::withoutAccessKey(row.caption(w));
}

enum class Column { atStart, english, shqip };

// EXPECT rather than ASSERT lets one run report every row that differs, each by its target name.
void expectColumn(Windows &w, Column column) {
    for (const Row &row : rows()) {
        const QString &expected = column == Column::atStart   ? row.atStart
                                  : column == Column::english ? row.english
                                                              : row.shqip;
        EXPECT_EQ(shown(w, row), expected) << row.target;
    }
}

// Every caption the Language menu must leave alone, read the same way for each state.
QStringList untouchedCaptions(Windows &w) {
    // The order is fixed, so two lists taken in different languages can be compared element by
    // element.
    QStringList texts{w.form1.windowTitle(),  w.form1.laguage->title(), w.form1.Facebook1->title(),
                      w.form1.N1->text(),     w.form2.windowTitle(),    w.form2.Label1->text(),
                      w.form2.Label3->text(), w.form2.Label4->text(),   w.form2.Button3->text()};
    // These menus are walked through their actions, so an item added to one of them is covered
    // without a change here.
    for (QMenu *menu : {w.form1.laguage, w.form1.Facebook1, w.form1.PopupMenu1})
        for (QAction *item : menu->actions())
            texts << item->text();
    for (QString &text : texts)
        text = ui::withoutAccessKey(text);
    return texts;
}

TEST(LanguageTest, MenuItemsSwitchTheSixteenCaptionsBothWays) {
    Windows w;
    expectColumn(w, Column::atStart);

    // The second trigger picks the language already in use, which must leave the English captions
    // as they are.
    w.form1.English1->trigger();
    expectColumn(w, Column::english);
    w.form1.English1->trigger();
    expectColumn(w, Column::english);

    // Coming back from English gives the shqip column, not atStart: Paste now reads
    // "Ngjite(Paste)", without the space it started with.
    w.form1.Shqip1->trigger();
    expectColumn(w, Column::shqip);
}

TEST(LanguageTest, ShqipRightAfterStartChangesOnlyPasteAndTheDonationMenu) {
    Windows w;
    w.form1.Shqip1Click();
    for (const Row &row : rows()) {
        // The target is a plain char pointer; wrapping it in QString compares the characters
        // instead of the addresses.
        const bool changes =
            QString(row.target) == "Ngjite1" || QString(row.target) == "DonacionBlej1";
        // Comparing two booleans checks both directions: the two named captions must differ from
        // their start text, and the other rows must not. Qele1 still reads "Qele", so false is
        // compared with false.
        EXPECT_EQ(shown(w, row) != row.atStart, changes) << row.target;
    }
}

TEST(LanguageTest, OtherCaptionsKeepTheirDesignTextInBothLanguages) {
    Windows w;
    // The three assertions after this snapshot prove that it really holds menu items and the "?"
    // command; otherwise equal lists later on could mean little.
    const QStringList before = untouchedCaptions(w);
    ASSERT_TRUE(before.contains("Selekcionoj te gjitha"));
    ASSERT_TRUE(before.contains("Ngjite (Paste)"));
    ASSERT_TRUE(before.contains("?"));

    w.form1.SetLanguage("english");
    EXPECT_EQ(untouchedCaptions(w), before);
    w.form1.SetLanguage("shqip");
    EXPECT_EQ(untouchedCaptions(w), before);
}

TEST(LanguageTest, NamesThatAreNotExactlyALanguageChangeNothing) {
    struct Case {
        // The language set first is the opposite of the one the name resembles, so a wrong match
        // would show. If "Shqip" were accepted after "english", Qele1 would turn from "Open" to
        // "Qele".
        const char *previous;
        // A std::string can carry a zero byte: the case of length 8 is "english" plus that byte,
        // which a plain char pointer would cut back to the valid name.
        std::string name;
    };
    const Case cases[] = {
        {"english", "Shqip"},      {"english", "shqip "}, {"english", "SHQIP"},
        {"english", " shqip"},     {"english", "shq"},    {"shqip", "English"},
        {"shqip", "english "},     {"shqip", ""},         {"shqip", std::string("english\0", 8)},
        {"shqip", "englishshqip"},
    };
    for (const Case &c : cases) {
        // Fresh windows for each case keep one case's language from reaching the next.
        Windows w;
        w.form1.SetLanguage(c.previous);
        std::vector<QString> before;
        for (const Row &row : rows())
            before.push_back(shown(w, row));

        w.form1.SetLanguage(c.name);
        for (std::size_t i = 0; i < rows().size(); ++i)
            EXPECT_EQ(shown(w, rows()[i]), before[i])
                << "'" << c.name << "' after " << c.previous << ": " << rows()[i].target;
    }
}

// The first switch happens while the About window is still hidden, the second after N1Click, and
// both must reach its captions.
TEST(LanguageTest, AboutCaptionsChangeWhetherTheWindowIsHiddenOrShown) {
    Windows w;
    ASSERT_TRUE(w.form2.isHidden());
    w.form1.SetLanguage("english");
    w.form1.N1Click();
    EXPECT_EQ(w.form2.Label2->text(), "Development Environment: C++ / Qt 6");
    // The longer English line is shown whole: the text line fits itself to its text.
    EXPECT_GE(w.form2.Label2->width(),
              w.form2.Label2->fontMetrics().horizontalAdvance(w.form2.Label2->text()));

    w.form1.SetLanguage("shqip");
    EXPECT_EQ(w.form2.Button1->text(), "Donacion me Paypal.");
    // Delivers the events still queued, so that the label's size is compared after they have taken
    // effect. The exact match with the size hint also shows that the label shrinks again once the
    // shorter Albanian line replaces the English one.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(w.form2.Label2->size(), w.form2.Label2->sizeHint());
}

} // namespace
