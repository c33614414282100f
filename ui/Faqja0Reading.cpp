#include "ui/Faqja0.h"

struct TForm1::ReadingParts {};

void TForm1::initReading() {}
void TForm1::destroyReading() {}
void TForm1::SelectWord() {}
void TForm1::NextWord() {}
void TForm1::PlayLetter(std::string) {}
void TForm1::Timer2Timer() {}
void TForm1::lshojebClick() {}
void TForm1::nalebClick() {}
void TForm1::fjalatEnter() {}
