#include "ui/Faqja0.h"

void TForm1::SetLanguage(std::string) {}
void TForm1::Shqip1Click() { SetLanguage("shqip"); }
void TForm1::English1Click() { SetLanguage("english"); }
