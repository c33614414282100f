// The links menu and the donation commands hand the browser exactly their own addresses.
#include "about_windows.h"

#include "ui/about/Links.h"
#include "ui/access/AccessKeys.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <set>

namespace {

using about_test::Windows;

// Menu items and table entries are matched by index, so both must keep the same order.
TEST(LinksMenuTest, EachItemOpensItsOwnPage) {
    Windows w;
    const auto &links = ui::linkTable();
    std::set<QString> addresses;
    for (std::size_t i = 0; i < w.form1.LinkItems.size(); ++i) {
        QAction *item = w.form1.LinkItems[i];
        const QString address = QString::fromStdU16String(std::u16string(links[i].address));
        EXPECT_EQ(ui::withoutAccessKey(item->text()), QString::fromUtf8(links[i].caption));
        EXPECT_FALSE(item->text().isEmpty());
        EXPECT_TRUE(address.startsWith("https://")) << address.toStdString();
        addresses.insert(address);

        // Cleared before each click, so the recorded list must hold exactly one address, this
        // item's own.
        w.opener.opened.clear();
        item->trigger();
        EXPECT_EQ(w.opener.opened, QStringList{address}) << "item " << i;
    }
    // A set drops duplicates, so the sizes agree only if each address is different and there is an
    // item for each entry of the table.
    EXPECT_EQ(addresses.size(), links.size()) << "two items open the same page";
}

TEST(LinksMenuTest, FirstItemThenSeparatorThenNineItems) {
    Windows w;
    const QList<QAction *> entries = w.form1.Facebook1->actions();
    // One item, the separator and nine more make 11. The check comes first because the entries are
    // indexed below.
    ASSERT_EQ(entries.size(), 11);
    EXPECT_EQ(entries[0], w.form1.LinkItems[0]);
    EXPECT_EQ(entries[1], w.form1.N4);
    EXPECT_TRUE(w.form1.N4->isSeparator());
    // The separator shifts the later items by one: LinkItems[1] is expected at entries[2].
    for (std::size_t i = 1; i < w.form1.LinkItems.size(); ++i)
        EXPECT_EQ(entries[static_cast<int>(i) + 1], w.form1.LinkItems[i]);

    // The separator and the menus themselves open nothing.
    for (QAction *inert :
         {w.form1.N4, w.form1.Facebook1->menuAction(), w.form1.DonacionBlej1->menuAction()})
        inert->trigger();
    EXPECT_TRUE(w.opener.opened.isEmpty());
}

TEST(LinksMenuTest, DonationPageIsTheSameAtEveryClickWhateverTheMainWindowDoes) {
    Windows w;
    const QString donation = "https://example.org/tingaro9/donacion";
    w.form1.Donacion1->trigger();
    w.form1.Donacion1->trigger();
    w.form1.showMinimized();
    w.form1.hide();
    w.form1.Donacion1Click();
    // Two menu clicks and one direct call, the last with the main window hidden, must leave
    // exactly three equal addresses; a lost or doubled click changes the list.
    EXPECT_EQ(w.opener.opened, QStringList(3, donation));
}

} // namespace
