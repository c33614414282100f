/*
 * Holds the ten pages of the links menu and the donation address as compile-time tables and hands
 * them out through two read-only functions. Nothing is built or copied at run time, so the
 * returned reference and span stay valid for the whole run.
 */
#include "ui/about/Links.h"

namespace ui {

namespace {

// The project's own page first, then the pages of its learning material; all placeholders under
// example.org until a distributor fills in real ones.
constexpr std::array<Link, 10> links{{
    {"Lidhja1", "Projekti Tingaro9", u"https://example.org/tingaro9/"},
    {"Lidhja2", "Tingaro9", u"https://example.org/tingaro9/tingaro9"},
    {"Lidhja3", "Alfabeti", u"https://example.org/tingaro9/alfabeti"},
    {"Lidhja4", "Fjalori", u"https://example.org/tingaro9/fjalori"},
    {"Lidhja5", "Gramatika", u"https://example.org/tingaro9/gramatika"},
    {"Lidhja6", "Drejtshkrimi", u"https://example.org/tingaro9/drejtshkrimi"},
    {"Lidhja7", "Numrat", u"https://example.org/tingaro9/numrat"},
    {"Lidhja8", "Përrallat", u"https://example.org/tingaro9/perrallat"},
    {"Lidhja9", "Këngët", u"https://example.org/tingaro9/kenget"},
    {"Lidhja10", "Lojërat", u"https://example.org/tingaro9/lojerat"},
}};

// "https://example.org/tingaro9/donacion"
constexpr std::array<unsigned char, 37> donationCodes{
    104, 116, 116, 112, 115, 58, 47,  47,  101, 120, 97,  109, 112, 108, 101, 46,  111, 114, 103,
    47,  116, 105, 110, 103, 97, 114, 111, 57,  47,  100, 111, 110, 97,  99,  105, 111, 110};

// A longer replacement stops the build: 98 codes and the terminating zero fill the buffer exactly,
// and the present 37 leave room.
static_assert(donationCodes.size() <= maxDonationAddressLength,
              "the donation address must fit the 99-unit conversion buffer");

} // namespace

const std::array<Link, 10> &linkTable() {
    return links;
}

// The codes carry no terminating zero, so only the span's size marks their end.
std::span<const unsigned char> donationAddressCodes() {
    return donationCodes;
}

} // namespace ui
