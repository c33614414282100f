#pragma once
// The web pages of the links menu and of the donation commands. A distributor who wants other
// pages changes this table and the donation codes, nothing else.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace ui {

struct Link {
    const char *objectName; // name of the menu item
    const char *caption;    // UTF-8
    std::u16string_view address;
};

// The items of the links menu, in menu order (the separator after the first is not listed).
const std::array<Link, 10> &linkTable();

// The donation address, one character code after the other (Windows-1252). It is kept apart
// from the links, as codes, and assembled at each donation click.
std::span<const unsigned char> donationAddressCodes();

// The longest donation address that still fits, with its terminating zero, in the 99-unit buffer
// it is converted into.
inline constexpr std::size_t maxDonationAddressLength = 98;

} // namespace ui
