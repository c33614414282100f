#include "ui/Faqja0.h"

struct TForm1::KeyEchoParts {};

void TForm1::initKeyEcho() {}
void TForm1::destroyKeyEcho() {}
void TForm1::CheckBox3Click() {}
