#include "ui/mainwindow/SamplePassage.h"

namespace ui {

QString samplePassage() {
    // Verse numbers stand alone on their lines, as in a printed scripture page. Three lines end
    // in a blank, and ë is the only letter outside ASCII, so the passage exercises line breaks,
    // double delimiters and every common two-character letter when it is read aloud.
    static const char text[] =
        "prej Jeruzalemit e përqark gjer në Iliri, kam shkuar nëpër qytete e fshatra dhe kam "
        "folur\n"
        "fjalën me gjithë zemër, pa u ndalur as natën as ditën. \n"
        "Dhe rruga qe e gjatë, por shokët e mi më ndihmuan me bukë e me ujë.\n"
        "8\n"
        "Kaluam male të larta dhe lumenj të shpejtë nën diellin e verës, e kudo\n"
        "gjetëm njerëz që na prisnin me bujari dhe na thoshin: mirë se erdhët! \n"
        "Kështu u mbush shpirti ynë me gëzim, sepse pamë se mundi nuk ishte i kotë.\n"
        "9\n"
        "Tani, vëllezër, mos harroni ata që vuajnë në shtrëngim e në mall,\n"
        "por u jepni dorën e ndihmës, ashtu si ne e morëm nga të tjerët. \n"
        "Dhe paqja qoftë me të gjithë ju që e doni të vërtetën.\n";
    return QString::fromUtf8(text);
}

} // namespace ui
