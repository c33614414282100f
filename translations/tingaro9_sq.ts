<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sq_AL" sourcelanguage="sq_AL">
<context>
    <name>platform::SystemReason</name>
    <message>
        <source>Leje e mohuar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Veprimi nuk lejohet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nuk ka skedar ose dosje me këtë emër</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nuk është dosje</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Është dosje</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nuk ka më vend në disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>U tejkalua kuota e diskut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skedari është shumë i madh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sistemi i skedarëve është vetëm për lexim</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skedari ekziston</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emri i skedarit është shumë i gjatë</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shumë nivele lidhjesh simbolike</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shumë skedarë të hapur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shumë skedarë të hapur në sistem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nuk ka kujtesë të mjaftueshme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gabim hyrje/dalje</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pajisja ose burimi është i zënë</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burimi është përkohësisht i padisponueshëm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nuk është skedar i zakonshëm</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>reading::VoiceArchive</name>
    <message>
        <source>Zëri “%1” nuk ka ende asnjë regjistrim.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arkivi nuk u shkrua: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skedari nuk është arkiv .zip i lexueshëm: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dosja e zërave nuk mund të shkruhet: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arkivi është i dëmtuar: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arkivi u refuzua: “%1” del jashtë dosjes së zërit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arkivi u refuzua: “%1” nuk është skedar i zakonshëm (lidhje ose pajisje).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arkivi u refuzua: “%1” është në një nëndosje.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arkivi u refuzua: ai mban më shumë se një zë.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arkivi u refuzua: ai mban më shumë se 32 skedarë shkronjash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arkivi u refuzua: “%1” nuk është një nga 32 regjistrimet e shkronjave (01.9 … 32.9).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arkivi u refuzua: “%1” gjendet dy herë.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arkivi u refuzua: “%1” nuk është një skedar WAV që programi mund ta luajë.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arkivi u refuzua: ai nuk mban asnjë regjistrim shkronje.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Një zë me emrin “%1” ekziston tashmë.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” nuk mund të jetë emër dosjeje për zërin.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zëri nuk u shkrua në disk: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nuk u gjet dosja e përdoruesit (as $HOME, as $XDG_DATA_HOME): zëri nuk ka ku të ruhet, prandaj nuk u shkrua asgjë.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arkivi u refuzua: “%1” është më i madh se 4 MiB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emri “%1” ka më shumë se %2 shkronja.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::ExportCommand</name>
    <message>
        <source>Eksporto leximin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skedar zëri (*.wav *.flac *.ogg *.opus)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emri i skedarit duhet të mbarojë me .wav, .flac, .ogg ose .opus.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leximi po eksportohet…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anulo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leximi u ruajt në %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leximi u ruajt në %1, deri te një fjalë shumë e gjatë për t&apos;u lexuar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eksportimi u anulua; nuk u shkrua asnjë skedar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leximi nuk mund të ruhej në %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Këto shkronja mbetën pa zë, sepse regjistrimi i tyre mungon ose nuk mund të luhet: %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::FileCommands</name>
    <message>
        <source>Skedari &quot;%1&quot; nuk mund të hapet. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skedari &quot;%1&quot; nuk mund të ruhet. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skedari “%1” u ruajt duke shkruar mbi vetveten, sepse dosja e tij nuk lejon skedarë të rinj. Nëse programi ose kompjuteri ndalet në mes të një ruajtjeje të tillë, skedari mund të mbetet gjysmë me tekstin e vjetër, gjysmë me të riun.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::FileDialogs</name>
    <message>
        <source>Skedari &quot;%1&quot; ekziston. Ta zëvendësoj?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zëvendësoje</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mos e zëvendëso</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::RecorderWindow</name>
    <message>
        <source>Regjistro zërin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nuk u gjet asnjë mikrofon: regjistrimi nuk mund të bëhet. Gjithçka tjetër punon si zakonisht.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Krijo së pari një zë të ri me “Zë i ri…”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zgjidh shkronjën me shigjetat; R regjistron, S ndalon dhe ruan, Hapësira e dëgjon.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e regjistruar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ende pa regjistruar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nuk u gjet asnjë mikrofon: regjistrimi nuk mund të bëhet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Po regjistrohet “%1”… Thuaje shkronjën, pastaj shtyp S.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nuk u dëgjua asgjë për “%1”; regjistrimi i mëparshëm mbetet. Provo përsëri më afër mikrofonit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” nuk u ruajt: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” u ruajt (%2 s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” ende pa regjistruar: dëgjohet zëri i programit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jepi zërit një emër.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” nuk mund të jetë emër dosjeje: pa “/” ose “\”, pa pikë në fillim, deri në 100 shkronja.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Një zë me emrin “%1” ekziston tashmë. Zgjidh një emër tjetër.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dosja e zërit nuk u krijua: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zëri “%1” u krijua. Zgjidh një shkronjë dhe shtyp R.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zë i ri</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emri i zërit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zëri:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zëri që regjistrohet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zë i ri…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regjistro (R)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regjistro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ndalo (S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ndalo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dëgjo (Hapësirë)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dëgjo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mbyll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forma e valës së regjistrimit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gjendja</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nuk u gjet dosja e përdoruesit (as $HOME, as $XDG_DATA_HOME): zërat nuk kanë ku të ruhen, prandaj nuk regjistrohet asgjë.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emri “%1” ka më shumë se %2 shkronja. Ja ku është i shkurtuar; ndryshoje ose pranoje.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zëri “%1” nuk u riemërtua: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zëri “%1” tani quhet “%2”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Riemërto zërin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emri i ri i zërit “%1”:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mos e fshi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fshi zërin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Të fshihet zëri “%1” me të gjitha regjistrimet e tij? Kjo nuk zhbëhet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fshije zërin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zëri “%1” nuk u fshi: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zëri “%1” u fshi. Tani lexon zëri i programit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zëri “%1” u fshi.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” ende pa regjistruar: nuk ka çfarë të fshihet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fshi regjistrimin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Të fshihet regjistrimi i “%1” në zërin “%2”? Për këtë shkronjë do të dëgjohet sërish zëri i programit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fshije regjistrimin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regjistrimi i “%1” nuk u fshi: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regjistrimi i “%1” u fshi: tani dëgjohet zëri i programit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mikrofoni u hoq: regjistrimi nuk mund të bëhet derisa të lidhet një mikrofon.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>U gjet një mikrofon.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Riemërto…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fshi zërin…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fshi regjistrimin (Delete)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fshi regjistrimin e shkronjës</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::SoundStatus</name>
    <message>
        <source>Pa zë: mungon biblioteka e zërit SDL2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pa zë: nuk mund të hapet asnjë dalje zëri.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skedari i zërit %1 nuk mund të luhet.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::TForm1</name>
    <message>
        <source>Skedari</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Qele</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Majemen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Majemen Si...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mshele</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ndryshimi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kopjoj</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ngjite (Paste)</source>
        <comment>Ngjite1, the Edit menu&apos;s paste</comment>
        <translation>Ngjite(Paste)</translation>
    </message>
    <message>
        <source>Mshele Tingaro9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donacion</source>
        <comment>DonacionBlej1, the donation menu</comment>
        <translation>Donacion/Blej</translation>
    </message>
    <message>
        <source>Donacion</source>
        <comment>Donacion1, the item that opens the donation page</comment>
        <translation>Donacion</translation>
    </message>
    <message>
        <source>Lexo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lexo shkronj pas shkronje</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rreth Tingaro9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shqiponja</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Teksti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rrëshqitësi vertikal i tekstit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rrëshqitësi horizontal i tekstit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shiriti i gjendjes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fjala</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::TForm2</name>
    <message>
        <source>Gjuha programuese: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donacion me Paypal.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shqiponja e zezë në fushë të kuqe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tingaro9, me shqiponjën dhe shkronjat shqipe</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::TeacherMenu</name>
    <message>
        <source>Mësuesi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ritmi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ngadalë</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Më ngadalë</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thuaj fjalën pas shkronjave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tekst më i madh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tekst më i vogël</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tekst i zakonshëm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eksporto leximin…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fjala nuk mund të thuhet: mungon espeak-ng ose zëri i tij shqip (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zgjedhja nuk u ruajt: skedari i cilësimeve nuk mund të shkruhet.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::VoiceMenu</name>
    <message>
        <source>Zëri</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zëri i programit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regjistro zërin…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eksporto…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importo…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eksporto zërin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nuk ka ende asnjë zë tëndin për të eksportuar. Regjistroje me “Regjistro zërin…”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zëri:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arkiv zip (*.zip)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zëri “%1” u ruajt në %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importo një zë</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emri i ri i zërit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zëri “%1” u shtua. Zgjidhe te menyja “Zëri”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zgjedhja e zërit nuk u ruajt: skedari i cilësimeve nuk mund të shkruhet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nuk u gjet dosja e përdoruesit (as $HOME, as $XDG_DATA_HOME): zëri nuk ka ku të ruhet, prandaj nuk u importua asgjë.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
