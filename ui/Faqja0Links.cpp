#include "ui/Faqja0.h"

struct TForm1::LinkParts {};

TForm2 *Form2 = nullptr;

void TForm1::initLinks() {}
void TForm1::destroyLinks() {}
void TForm1::N1Click() {}
void TForm1::Donacion1Click() {}
