#include "ui/Faqja0.h"

struct TForm1::FileParts {};

void TForm1::initFiles() {}
void TForm1::destroyFiles() {}
void TForm1::Qele1Click() {}
void TForm1::Majemen1Click() {}
void TForm1::MajemenSi1Click() {}
void TForm1::Kopjoj1Click() {}
void TForm1::Kopjoj2Click() {}
void TForm1::Ngjite1Click() {}
void TForm1::Ngjitepaste1Click() {}
void TForm1::Selekcionojtegjitha1Click() {}
