<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="sq_AL">
<context>
    <name>platform::SystemReason</name>
    <message>
        <source>Leje e mohuar</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>Veprimi nuk lejohet</source>
        <translation>Operation not permitted</translation>
    </message>
    <message>
        <source>Nuk ka skedar ose dosje me këtë emër</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>Nuk është dosje</source>
        <translation>Not a directory</translation>
    </message>
    <message>
        <source>Është dosje</source>
        <translation>Is a directory</translation>
    </message>
    <message>
        <source>Nuk ka më vend në disk</source>
        <translation>No space left on device</translation>
    </message>
    <message>
        <source>U tejkalua kuota e diskut</source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message>
        <source>Skedari është shumë i madh</source>
        <translation>File too large</translation>
    </message>
    <message>
        <source>Sistemi i skedarëve është vetëm për lexim</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>Skedari ekziston</source>
        <translation>File exists</translation>
    </message>
    <message>
        <source>Emri i skedarit është shumë i gjatë</source>
        <translation>File name too long</translation>
    </message>
    <message>
        <source>Shumë nivele lidhjesh simbolike</source>
        <translation>Too many levels of symbolic links</translation>
    </message>
    <message>
        <source>Shumë skedarë të hapur</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>Shumë skedarë të hapur në sistem</source>
        <translation>Too many open files in system</translation>
    </message>
    <message>
        <source>Nuk ka kujtesë të mjaftueshme</source>
        <translation>Cannot allocate memory</translation>
    </message>
    <message>
        <source>Gabim hyrje/dalje</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>Pajisja ose burimi është i zënë</source>
        <translation>Device or resource busy</translation>
    </message>
    <message>
        <source>Burimi është përkohësisht i padisponueshëm</source>
        <translation>Resource temporarily unavailable</translation>
    </message>
    <message>
        <source>Nuk është skedar i zakonshëm</source>
        <translation>Not a regular file</translation>
    </message>
</context>
<context>
    <name>reading::VoiceArchive</name>
    <message>
        <source>Zëri “%1” nuk ka ende asnjë regjistrim.</source>
        <translation>The voice “%1” has no recordings yet.</translation>
    </message>
    <message>
        <source>Arkivi nuk u shkrua: %1</source>
        <translation>The archive was not written: %1</translation>
    </message>
    <message>
        <source>Skedari nuk është arkiv .zip i lexueshëm: %1</source>
        <translation>The file is not a readable .zip archive: %1</translation>
    </message>
    <message>
        <source>Dosja e zërave nuk mund të shkruhet: %1</source>
        <translation>The voices folder cannot be written: %1</translation>
    </message>
    <message>
        <source>Arkivi është i dëmtuar: %1</source>
        <translation>The archive is damaged: %1</translation>
    </message>
    <message>
        <source>Arkivi u refuzua: “%1” del jashtë dosjes së zërit.</source>
        <translation>The archive was refused: “%1” leaves the voice&apos;s folder.</translation>
    </message>
    <message>
        <source>Arkivi u refuzua: “%1” nuk është skedar i zakonshëm (lidhje ose pajisje).</source>
        <translation>The archive was refused: “%1” is no plain file (a link or a device).</translation>
    </message>
    <message>
        <source>Arkivi u refuzua: “%1” është në një nëndosje.</source>
        <translation>The archive was refused: “%1” lies in a subfolder.</translation>
    </message>
    <message>
        <source>Arkivi u refuzua: ai mban më shumë se një zë.</source>
        <translation>The archive was refused: it holds more than one voice.</translation>
    </message>
    <message>
        <source>Arkivi u refuzua: ai mban më shumë se 32 skedarë shkronjash.</source>
        <translation>The archive was refused: it holds more than 32 letter files.</translation>
    </message>
    <message>
        <source>Arkivi u refuzua: “%1” nuk është një nga 32 regjistrimet e shkronjave (01.9 … 32.9).</source>
        <translation>The archive was refused: “%1” is not one of the 32 letter recordings (01.9 … 32.9).</translation>
    </message>
    <message>
        <source>Arkivi u refuzua: “%1” gjendet dy herë.</source>
        <translation>The archive was refused: “%1” is in it twice.</translation>
    </message>
    <message>
        <source>Arkivi u refuzua: “%1” nuk është një skedar WAV që programi mund ta luajë.</source>
        <translation>The archive was refused: “%1” is not a WAV file the program can play.</translation>
    </message>
    <message>
        <source>Arkivi u refuzua: ai nuk mban asnjë regjistrim shkronje.</source>
        <translation>The archive was refused: it holds no letter recording.</translation>
    </message>
    <message>
        <source>Një zë me emrin “%1” ekziston tashmë.</source>
        <translation>A voice named “%1” exists already.</translation>
    </message>
    <message>
        <source>“%1” nuk mund të jetë emër dosjeje për zërin.</source>
        <translation>“%1” cannot be the voice&apos;s folder name.</translation>
    </message>
    <message>
        <source>Zëri nuk u shkrua në disk: %1</source>
        <translation>The voice could not be written to disk: %1</translation>
    </message>
    <message>
        <source>Nuk u gjet dosja e përdoruesit (as $HOME, as $XDG_DATA_HOME): zëri nuk ka ku të ruhet, prandaj nuk u shkrua asgjë.</source>
        <translation>No user folder was found (neither $HOME nor $XDG_DATA_HOME): there is nowhere to keep the voice, so nothing was written.</translation>
    </message>
    <message>
        <source>Arkivi u refuzua: “%1” është më i madh se 4 MiB.</source>
        <translation>The archive was refused: “%1” is larger than 4 MiB.</translation>
    </message>
    <message>
        <source>Emri “%1” ka më shumë se %2 shkronja.</source>
        <translation>The name “%1” has more than %2 letters.</translation>
    </message>
</context>
<context>
    <name>ui::ExportCommand</name>
    <message>
        <source>Eksporto leximin</source>
        <translation>Export reading</translation>
    </message>
    <message>
        <source>Skedar zëri (*.wav *.flac *.ogg *.opus)</source>
        <translation>Audio file (*.wav *.flac *.ogg *.opus)</translation>
    </message>
    <message>
        <source>Emri i skedarit duhet të mbarojë me .wav, .flac, .ogg ose .opus.</source>
        <translation>The file name must end in .wav, .flac, .ogg or .opus.</translation>
    </message>
    <message>
        <source>Leximi po eksportohet…</source>
        <translation>Exporting the reading…</translation>
    </message>
    <message>
        <source>Anulo</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Leximi u ruajt në %1</source>
        <translation>The reading was saved to %1</translation>
    </message>
    <message>
        <source>Leximi u ruajt në %1, deri te një fjalë shumë e gjatë për t&apos;u lexuar.</source>
        <translation>The reading was saved to %1, up to a word too long to be read.</translation>
    </message>
    <message>
        <source>Eksportimi u anulua; nuk u shkrua asnjë skedar.</source>
        <translation>The export was cancelled; no file was written.</translation>
    </message>
    <message>
        <source>Leximi nuk mund të ruhej në %1: %2</source>
        <translation>The reading could not be saved to %1: %2</translation>
    </message>
    <message>
        <source>Këto shkronja mbetën pa zë, sepse regjistrimi i tyre mungon ose nuk mund të luhet: %1.</source>
        <translation>These letters are silent, because their recording is missing or cannot be played: %1.</translation>
    </message>
</context>
<context>
    <name>ui::FileCommands</name>
    <message>
        <source>Skedari &quot;%1&quot; nuk mund të hapet. %2</source>
        <translation>Cannot open file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Skedari &quot;%1&quot; nuk mund të ruhet. %2</source>
        <translation>Cannot save file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Skedari “%1” u ruajt duke shkruar mbi vetveten, sepse dosja e tij nuk lejon skedarë të rinj. Nëse programi ose kompjuteri ndalet në mes të një ruajtjeje të tillë, skedari mund të mbetet gjysmë me tekstin e vjetër, gjysmë me të riun.</source>
        <translation>The file “%1” was saved by writing over itself, because its folder does not allow new files. If the program or the computer stops in the middle of such a save, the file can be left part old text, part new.</translation>
    </message>
</context>
<context>
    <name>ui::FileDialogs</name>
    <message>
        <source>Skedari &quot;%1&quot; ekziston. Ta zëvendësoj?</source>
        <translation>The file &quot;%1&quot; already exists. Replace it?</translation>
    </message>
    <message>
        <source>Zëvendësoje</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Mos e zëvendëso</source>
        <translation>Don&apos;t replace</translation>
    </message>
</context>
<context>
    <name>ui::RecorderWindow</name>
    <message>
        <source>Regjistro zërin</source>
        <translation>Record a voice</translation>
    </message>
    <message>
        <source>Nuk u gjet asnjë mikrofon: regjistrimi nuk mund të bëhet. Gjithçka tjetër punon si zakonisht.</source>
        <translation>No microphone was found, so nothing can be recorded. Everything else works as usual.</translation>
    </message>
    <message>
        <source>Krijo së pari një zë të ri me “Zë i ri…”.</source>
        <translation>First make a new voice with “New voice…”.</translation>
    </message>
    <message>
        <source>Zgjidh shkronjën me shigjetat; R regjistron, S ndalon dhe ruan, Hapësira e dëgjon.</source>
        <translation>Choose the letter with the arrow keys; R records, S stops and saves, Space plays it.</translation>
    </message>
    <message>
        <source>e regjistruar</source>
        <translation>recorded</translation>
    </message>
    <message>
        <source>ende pa regjistruar</source>
        <translation>not recorded yet</translation>
    </message>
    <message>
        <source>Nuk u gjet asnjë mikrofon: regjistrimi nuk mund të bëhet.</source>
        <translation>No microphone was found, so nothing can be recorded.</translation>
    </message>
    <message>
        <source>Po regjistrohet “%1”… Thuaje shkronjën, pastaj shtyp S.</source>
        <translation>Recording “%1”… Say the letter, then press S.</translation>
    </message>
    <message>
        <source>Nuk u dëgjua asgjë për “%1”; regjistrimi i mëparshëm mbetet. Provo përsëri më afër mikrofonit.</source>
        <translation>Nothing was heard for “%1”; the earlier recording stays. Try again closer to the microphone.</translation>
    </message>
    <message>
        <source>“%1” nuk u ruajt: %2</source>
        <translation>“%1” was not saved: %2</translation>
    </message>
    <message>
        <source>“%1” u ruajt (%2 s).</source>
        <translation>“%1” saved (%2 s).</translation>
    </message>
    <message>
        <source>“%1” ende pa regjistruar: dëgjohet zëri i programit.</source>
        <translation>“%1” is not recorded yet: the program&apos;s voice plays.</translation>
    </message>
    <message>
        <source>Jepi zërit një emër.</source>
        <translation>Give the voice a name.</translation>
    </message>
    <message>
        <source>“%1” nuk mund të jetë emër dosjeje: pa “/” ose “\”, pa pikë në fillim, deri në 100 shkronja.</source>
        <translation>“%1” cannot be a folder name: no “/” or “\”, no dot at the start, at most 100 letters.</translation>
    </message>
    <message>
        <source>Një zë me emrin “%1” ekziston tashmë. Zgjidh një emër tjetër.</source>
        <translation>A voice named “%1” exists already. Choose another name.</translation>
    </message>
    <message>
        <source>Dosja e zërit nuk u krijua: %1</source>
        <translation>The voice&apos;s folder was not made: %1</translation>
    </message>
    <message>
        <source>Zëri “%1” u krijua. Zgjidh një shkronjë dhe shtyp R.</source>
        <translation>The voice “%1” was made. Choose a letter and press R.</translation>
    </message>
    <message>
        <source>Zë i ri</source>
        <translation>New voice</translation>
    </message>
    <message>
        <source>Emri i zërit:</source>
        <translation>Name of the voice:</translation>
    </message>
    <message>
        <source>Zëri:</source>
        <translation>Voice:</translation>
    </message>
    <message>
        <source>Zëri që regjistrohet</source>
        <translation>Voice being recorded</translation>
    </message>
    <message>
        <source>Zë i ri…</source>
        <translation>New voice…</translation>
    </message>
    <message>
        <source>Regjistro (R)</source>
        <translation>Record (R)</translation>
    </message>
    <message>
        <source>Regjistro</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>Ndalo (S)</source>
        <translation>Stop (S)</translation>
    </message>
    <message>
        <source>Ndalo</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Dëgjo (Hapësirë)</source>
        <translation>Play (Space)</translation>
    </message>
    <message>
        <source>Dëgjo</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Mbyll</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Forma e valës së regjistrimit</source>
        <translation>Waveform of the recording</translation>
    </message>
    <message>
        <source>Gjendja</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Nuk u gjet dosja e përdoruesit (as $HOME, as $XDG_DATA_HOME): zërat nuk kanë ku të ruhen, prandaj nuk regjistrohet asgjë.</source>
        <translation>No user folder was found (neither $HOME nor $XDG_DATA_HOME): there is nowhere to keep voices, so nothing is recorded.</translation>
    </message>
    <message>
        <source>Emri “%1” ka më shumë se %2 shkronja. Ja ku është i shkurtuar; ndryshoje ose pranoje.</source>
        <translation>The name “%1” has more than %2 letters. Here it is shortened; change it or accept it.</translation>
    </message>
    <message>
        <source>Zëri “%1” nuk u riemërtua: %2</source>
        <translation>The voice “%1” could not be renamed: %2</translation>
    </message>
    <message>
        <source>Zëri “%1” tani quhet “%2”.</source>
        <translation>The voice “%1” is now called “%2”.</translation>
    </message>
    <message>
        <source>Riemërto zërin</source>
        <translation>Rename the voice</translation>
    </message>
    <message>
        <source>Emri i ri i zërit “%1”:</source>
        <translation>New name of the voice “%1”:</translation>
    </message>
    <message>
        <source>Mos e fshi</source>
        <translation>Don&apos;t delete</translation>
    </message>
    <message>
        <source>Fshi zërin</source>
        <translation>Delete the voice</translation>
    </message>
    <message>
        <source>Të fshihet zëri “%1” me të gjitha regjistrimet e tij? Kjo nuk zhbëhet.</source>
        <translation>Should the voice “%1” be deleted with all its recordings? This cannot be undone.</translation>
    </message>
    <message>
        <source>Fshije zërin</source>
        <translation>Delete the voice</translation>
    </message>
    <message>
        <source>Zëri “%1” nuk u fshi: %2</source>
        <translation>The voice “%1” could not be deleted: %2</translation>
    </message>
    <message>
        <source>Zëri “%1” u fshi. Tani lexon zëri i programit.</source>
        <translation>The voice “%1” was deleted. The program&apos;s voice reads now.</translation>
    </message>
    <message>
        <source>Zëri “%1” u fshi.</source>
        <translation>The voice “%1” was deleted.</translation>
    </message>
    <message>
        <source>“%1” ende pa regjistruar: nuk ka çfarë të fshihet.</source>
        <translation>“%1” is not recorded yet: there is nothing to delete.</translation>
    </message>
    <message>
        <source>Fshi regjistrimin</source>
        <translation>Delete the recording</translation>
    </message>
    <message>
        <source>Të fshihet regjistrimi i “%1” në zërin “%2”? Për këtë shkronjë do të dëgjohet sërish zëri i programit.</source>
        <translation>Should the recording of “%1” in the voice “%2” be deleted? The program&apos;s voice will be heard for this letter again.</translation>
    </message>
    <message>
        <source>Fshije regjistrimin</source>
        <translation>Delete the recording</translation>
    </message>
    <message>
        <source>Regjistrimi i “%1” nuk u fshi: %2</source>
        <translation>The recording of “%1” could not be deleted: %2</translation>
    </message>
    <message>
        <source>Regjistrimi i “%1” u fshi: tani dëgjohet zëri i programit.</source>
        <translation>The recording of “%1” was deleted: the program&apos;s voice is heard now.</translation>
    </message>
    <message>
        <source>Mikrofoni u hoq: regjistrimi nuk mund të bëhet derisa të lidhet një mikrofon.</source>
        <translation>The microphone was pulled out: nothing can be recorded until a microphone is plugged in.</translation>
    </message>
    <message>
        <source>U gjet një mikrofon.</source>
        <translation>A microphone was found.</translation>
    </message>
    <message>
        <source>Riemërto…</source>
        <translation>Rename…</translation>
    </message>
    <message>
        <source>Fshi zërin…</source>
        <translation>Delete voice…</translation>
    </message>
    <message>
        <source>Fshi regjistrimin (Delete)</source>
        <translation>Delete recording (Delete)</translation>
    </message>
    <message>
        <source>Fshi regjistrimin e shkronjës</source>
        <translation>Delete the letter&apos;s recording</translation>
    </message>
</context>
<context>
    <name>ui::SoundStatus</name>
    <message>
        <source>Pa zë: mungon biblioteka e zërit SDL2.</source>
        <translation>No sound: the SDL2 audio library is missing.</translation>
    </message>
    <message>
        <source>Pa zë: nuk mund të hapet asnjë dalje zëri.</source>
        <translation>No sound: no audio output can be opened.</translation>
    </message>
    <message>
        <source>Skedari i zërit %1 nuk mund të luhet.</source>
        <translation>The sound file %1 cannot be played.</translation>
    </message>
</context>
<context>
    <name>ui::TForm1</name>
    <message>
        <source>Skedari</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Qele</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Majemen</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Majemen Si...</source>
        <translation>Save As...</translation>
    </message>
    <message>
        <source>Mshele</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Ndryshimi</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Kopjoj</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Ngjite (Paste)</source>
        <comment>Ngjite1, the Edit menu&apos;s paste</comment>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Mshele Tingaro9</source>
        <translation>Exit Tingaro9</translation>
    </message>
    <message>
        <source>Donacion</source>
        <comment>DonacionBlej1, the donation menu</comment>
        <translation>Donation/Buy</translation>
    </message>
    <message>
        <source>Donacion</source>
        <comment>Donacion1, the item that opens the donation page</comment>
        <translation>Donation</translation>
    </message>
    <message>
        <source>Lexo</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Nale</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Lexo shkronj pas shkronje</source>
        <translation>Read letter after letter</translation>
    </message>
    <message>
        <source>Rreth Tingaro9</source>
        <translation>About Tingaro9</translation>
    </message>
    <message>
        <source>Shqiponja</source>
        <translation>Eagle</translation>
    </message>
    <message>
        <source>Teksti</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Rrëshqitësi vertikal i tekstit</source>
        <translation>Vertical scroll bar of the text</translation>
    </message>
    <message>
        <source>Rrëshqitësi horizontal i tekstit</source>
        <translation>Horizontal scroll bar of the text</translation>
    </message>
    <message>
        <source>Shiriti i gjendjes</source>
        <translation>Status bar</translation>
    </message>
    <message>
        <source>Fjala</source>
        <translation>Word</translation>
    </message>
</context>
<context>
    <name>ui::TForm2</name>
    <message>
        <source>Gjuha programuese: %1</source>
        <translation>Development Environment: %1</translation>
    </message>
    <message>
        <source>Donacion me Paypal.</source>
        <translation>Donate with Paypal.</translation>
    </message>
    <message>
        <source>Shqiponja e zezë në fushë të kuqe</source>
        <translation>Black eagle on a red field</translation>
    </message>
    <message>
        <source>Tingaro9, me shqiponjën dhe shkronjat shqipe</source>
        <translation>Tingaro9, with the eagle and the Albanian letters</translation>
    </message>
</context>
<context>
    <name>ui::TeacherMenu</name>
    <message>
        <source>Mësuesi</source>
        <translation>Teacher</translation>
    </message>
    <message>
        <source>Ritmi</source>
        <translation>Pace</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Ngadalë</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>Më ngadalë</source>
        <translation>Slower</translation>
    </message>
    <message>
        <source>Thuaj fjalën pas shkronjave</source>
        <translation>Say the word after spelling it</translation>
    </message>
    <message>
        <source>Tekst më i madh</source>
        <translation>Larger text</translation>
    </message>
    <message>
        <source>Tekst më i vogël</source>
        <translation>Smaller text</translation>
    </message>
    <message>
        <source>Tekst i zakonshëm</source>
        <translation>Normal text size</translation>
    </message>
    <message>
        <source>Eksporto leximin…</source>
        <translation>Export reading…</translation>
    </message>
    <message>
        <source>Fjala nuk mund të thuhet: mungon espeak-ng ose zëri i tij shqip (%1).</source>
        <translation>Words cannot be said: espeak-ng or its Albanian voice is missing (%1).</translation>
    </message>
    <message>
        <source>Zgjedhja nuk u ruajt: skedari i cilësimeve nuk mund të shkruhet.</source>
        <translation>The choice was not saved: the settings file cannot be written.</translation>
    </message>
</context>
<context>
    <name>ui::VoiceMenu</name>
    <message>
        <source>Zëri</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>Zëri i programit</source>
        <translation>The program&apos;s voice</translation>
    </message>
    <message>
        <source>Regjistro zërin…</source>
        <translation>Record a voice…</translation>
    </message>
    <message>
        <source>Eksporto…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>Importo…</source>
        <translation>Import…</translation>
    </message>
    <message>
        <source>Eksporto zërin</source>
        <translation>Export a voice</translation>
    </message>
    <message>
        <source>Nuk ka ende asnjë zë tëndin për të eksportuar. Regjistroje me “Regjistro zërin…”.</source>
        <translation>There is no voice of your own to export yet. Record one with “Record a voice…”.</translation>
    </message>
    <message>
        <source>Zëri:</source>
        <translation>Voice:</translation>
    </message>
    <message>
        <source>Arkiv zip (*.zip)</source>
        <translation>Zip archive (*.zip)</translation>
    </message>
    <message>
        <source>Zëri “%1” u ruajt në %2.</source>
        <translation>The voice “%1” was saved to %2.</translation>
    </message>
    <message>
        <source>Importo një zë</source>
        <translation>Import a voice</translation>
    </message>
    <message>
        <source>Emri i ri i zërit:</source>
        <translation>New name for the voice:</translation>
    </message>
    <message>
        <source>Zëri “%1” u shtua. Zgjidhe te menyja “Zëri”.</source>
        <translation>The voice “%1” was added. Choose it in the “Voice” menu.</translation>
    </message>
    <message>
        <source>Zgjedhja e zërit nuk u ruajt: skedari i cilësimeve nuk mund të shkruhet.</source>
        <translation>The voice choice was not saved: the settings file cannot be written.</translation>
    </message>
    <message>
        <source>Nuk u gjet dosja e përdoruesit (as $HOME, as $XDG_DATA_HOME): zëri nuk ka ku të ruhet, prandaj nuk u importua asgjë.</source>
        <translation>No user folder was found (neither $HOME nor $XDG_DATA_HOME): there is nowhere to keep the voice, so nothing was imported.</translation>
    </message>
</context>
</TS>
