<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>Core</name>
    <message>
        <source>Too many separators.</source>
        <translation>Trop de séparateurs.</translation>
    </message>
    <message>
        <source>Invalid character.</source>
        <translation>Caractère non valide.</translation>
    </message>
    <message>
        <source>No number typed.</source>
        <translation>Aucun nombre saisi.</translation>
    </message>
    <message>
        <source>Text too long.</source>
        <translation>Texte trop long.</translation>
    </message>
    <message>
        <source>Number too large.</source>
        <translation>Nombre trop grand.</translation>
    </message>
    <message>
        <source>Entry error</source>
        <translation>Erreur saisie</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be read: %2</source>
        <translation>Le fichier « %1 » ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be opened: %2</source>
        <translation>Le fichier « %1 » ne peut pas être ouvert : %2</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be written: %2 The previous file, if any, is unchanged.</source>
        <translation>Le fichier « %1 » ne peut pas être écrit : %2 Le fichier précédent, s&apos;il existe, est inchangé.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be written: %2</source>
        <translation>Le fichier « %1 » ne peut pas être écrit : %2</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; does not exist.</source>
        <translation>Le fichier « %1 » n&apos;existe pas.</translation>
    </message>
    <message>
        <source>input error.</source>
        <translation>erreur de lecture.</translation>
    </message>
    <message>
        <source>it names no file.</source>
        <translation>le nom ne désigne aucun fichier.</translation>
    </message>
    <message>
        <source>no temporary file can be made.</source>
        <translation>aucun fichier temporaire ne peut être créé.</translation>
    </message>
    <message>
        <source>the workbook cannot be made.</source>
        <translation>le classeur ne peut pas être créé.</translation>
    </message>
    <message>
        <source>the workbook was not made.</source>
        <translation>le classeur n&apos;a pas été créé.</translation>
    </message>
    <message>
        <source>no spectrum is selected (row %1).</source>
        <translation>aucun spectre n&apos;est choisi (ligne %1).</translation>
    </message>
    <message>
        <source>Nothing was saved: the name &quot;%1&quot; does not end in &quot;.spd&quot; or &quot;.spdu&quot;.</source>
        <translation>Rien n&apos;a été enregistré : le nom « %1 » ne se termine pas par « .spd » ou « .spdu ».</translation>
    </message>
    <message>
        <source>Nothing was saved: the name &quot;%1&quot; does not end in &quot;.spd&quot; (the spectrum section is saved as a spectrum file only).</source>
        <translation>Rien n&apos;a été enregistré : le nom « %1 » ne se termine pas par « .spd » (la coupe spectrale ne s&apos;enregistre que comme fichier de spectre).</translation>
    </message>
    <message>
        <source>Nothing was saved: the name &quot;%1&quot; does not end in &quot;%2&quot;.</source>
        <translation>Rien n&apos;a été enregistré : le nom « %1 » ne se termine pas par « %2 ».</translation>
    </message>
    <message>
        <source>No such file or directory.</source>
        <translation>Fichier ou dossier introuvable.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Permission refusée.</translation>
    </message>
    <message>
        <source>No space left on device.</source>
        <translation>Plus de place sur le disque.</translation>
    </message>
    <message>
        <source>Read-only file system.</source>
        <translation>Disque en lecture seule.</translation>
    </message>
    <message>
        <source>Is a directory.</source>
        <translation>C&apos;est un dossier.</translation>
    </message>
    <message>
        <source>Not a directory.</source>
        <translation>Ce n&apos;est pas un dossier.</translation>
    </message>
    <message>
        <source>File name too long.</source>
        <translation>Nom de fichier trop long.</translation>
    </message>
    <message>
        <source>Disk quota exceeded.</source>
        <translation>Quota de disque dépassé.</translation>
    </message>
    <message>
        <source>Input/output error.</source>
        <translation>Erreur d&apos;entrée/sortie.</translation>
    </message>
    <message>
        <source>the file is too short: it ends inside the %1 (byte %2 of a field of %3 bytes, file of %4 bytes).</source>
        <translation>le fichier est trop court : il s&apos;arrête dans le champ « %1 » (octet %2 d&apos;un champ de %3 octets, fichier de %4 octets).</translation>
    </message>
    <message>
        <source>its header holds no version number in text %1 (&quot;%2&quot;).</source>
        <translation>son en-tête ne porte pas de numéro de version dans le texte %1 (« %2 »).</translation>
    </message>
    <message>
        <source>the integration time is not a positive number.</source>
        <translation>le temps d&apos;intégration n&apos;est pas un nombre positif.</translation>
    </message>
    <message>
        <source>the working wavelength is not a positive number.</source>
        <translation>la longueur d&apos;onde de travail n&apos;est pas un nombre positif.</translation>
    </message>
    <message>
        <source>the %1 holds a value that is not a number.</source>
        <translation>le champ « %1 » contient une valeur qui n&apos;est pas un nombre.</translation>
    </message>
    <message>
        <source>the %1 is not a number.</source>
        <translation>le champ « %1 » n&apos;est pas un nombre.</translation>
    </message>
    <message>
        <source>the averaging count %1 is outside 1 ... %2.</source>
        <translation>le nombre de moyennes %1 est hors de 1 ... %2.</translation>
    </message>
    <message>
        <source>the filter level %1 is outside 0 ... 3.</source>
        <translation>le niveau de lissage %1 est hors de 0 ... 3.</translation>
    </message>
    <message>
        <source>the current curve number %1 is outside 1 ... 4.</source>
        <translation>le numéro de la courbe courante %1 est hors de 1 ... 4.</translation>
    </message>
    <message>
        <source>the number of spectra %1 is outside 1 ... %2.</source>
        <translation>le nombre de spectres %1 est hors de 1 ... %2.</translation>
    </message>
    <message>
        <source>the last curve index %1 is outside 0 ... %2.</source>
        <translation>l&apos;indice de la dernière courbe %1 est hors de 0 ... %2.</translation>
    </message>
    <message>
        <source>the point count %1 is outside 1 ... %2.</source>
        <translation>le nombre de points %1 est hors de 1 ... %2.</translation>
    </message>
    <message>
        <source>the %1 %2 is outside 0 ... %3.</source>
        <translation>le champ « %1 » vaut %2, hors de 0 ... %3.</translation>
    </message>
    <message>
        <source>it announces %1 spectra but is too short to hold them.</source>
        <translation>il annonce %1 spectres mais il est trop court pour les contenir.</translation>
    </message>
    <message>
        <source>it announces %1 points but holds fewer.</source>
        <translation>il annonce %1 points mais en contient moins.</translation>
    </message>
    <message>
        <source>the count %1 of the %2 does not fit the file.</source>
        <translation>le nombre %1 du champ « %2 » ne correspond pas au fichier.</translation>
    </message>
    <message>
        <source>the stored filter setting is outside 1 ... 4.</source>
        <translation>le lissage enregistré est hors de 1 ... 4.</translation>
    </message>
    <message>
        <source>a raw frame holds a value that is not a number.</source>
        <translation>une trame brute contient une valeur qui n&apos;est pas un nombre.</translation>
    </message>
    <message>
        <source>a wavelength of a curve is not a number.</source>
        <translation>une longueur d&apos;onde d&apos;une courbe n&apos;est pas un nombre.</translation>
    </message>
    <message>
        <source>a spectrum holds a value that is not a number.</source>
        <translation>un spectre contient une valeur qui n&apos;est pas un nombre.</translation>
    </message>
    <message>
        <source>a point holds a value that is not a number.</source>
        <translation>un point contient une valeur qui n&apos;est pas un nombre.</translation>
    </message>
    <message>
        <source>the file is too short to hold its 50 spectra.</source>
        <translation>le fichier est trop court pour contenir ses 50 spectres.</translation>
    </message>
    <message>
        <source>the number of points %1 is negative.</source>
        <translation>le nombre de points %1 est négatif.</translation>
    </message>
    <message>
        <source>the file is too short.</source>
        <translation>le fichier est trop court.</translation>
    </message>
    <message>
        <source>header</source>
        <translation>en-tête</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>réglages</translation>
    </message>
    <message>
        <source>integration time</source>
        <translation>temps d&apos;intégration</translation>
    </message>
    <message>
        <source>reference frame</source>
        <translation>trame de référence</translation>
    </message>
    <message>
        <source>serial number</source>
        <translation>numéro de série</translation>
    </message>
    <message>
        <source>wavelength table</source>
        <translation>table des longueurs d&apos;onde</translation>
    </message>
    <message>
        <source>current curve number</source>
        <translation>numéro de la courbe courante</translation>
    </message>
    <message>
        <source>raw frame</source>
        <translation>trame brute</translation>
    </message>
    <message>
        <source>raw frame of a curve</source>
        <translation>trame brute d&apos;une courbe</translation>
    </message>
    <message>
        <source>raw frame of the main curve</source>
        <translation>trame brute de la courbe principale</translation>
    </message>
    <message>
        <source>raw frames of the curves</source>
        <translation>trames brutes des courbes</translation>
    </message>
    <message>
        <source>values of the curves</source>
        <translation>valeurs des courbes</translation>
    </message>
    <message>
        <source>shown states of the curves</source>
        <translation>affichage des courbes</translation>
    </message>
    <message>
        <source>shown curves</source>
        <translation>courbes affichées</translation>
    </message>
    <message>
        <source>toolbar table</source>
        <translation>table de la barre d&apos;outils</translation>
    </message>
    <message>
        <source>toolbar tables</source>
        <translation>tables des barres d&apos;outils</translation>
    </message>
    <message>
        <source>menu table</source>
        <translation>table des menus</translation>
    </message>
    <message>
        <source>menu tables</source>
        <translation>tables des menus</translation>
    </message>
    <message>
        <source>curve colours</source>
        <translation>couleurs des courbes</translation>
    </message>
    <message>
        <source>curve thickness</source>
        <translation>épaisseur des courbes</translation>
    </message>
    <message>
        <source>curve count</source>
        <translation>nombre de courbes</translation>
    </message>
    <message>
        <source>point count</source>
        <translation>nombre de points</translation>
    </message>
    <message>
        <source>points of the curve</source>
        <translation>points de la courbe</translation>
    </message>
    <message>
        <source>points of the curves</source>
        <translation>points des courbes</translation>
    </message>
    <message>
        <source>number of spectra</source>
        <translation>nombre de spectres</translation>
    </message>
    <message>
        <source>spectra</source>
        <translation>spectres</translation>
    </message>
    <message>
        <source>time step</source>
        <translation>pas de temps</translation>
    </message>
    <message>
        <source>total time</source>
        <translation>durée totale</translation>
    </message>
    <message>
        <source>graph colours</source>
        <translation>couleurs des graphes</translation>
    </message>
    <message>
        <source>cursors</source>
        <translation>curseurs</translation>
    </message>
    <message>
        <source>cursor width</source>
        <translation>épaisseur des curseurs</translation>
    </message>
    <message>
        <source>cursor position</source>
        <translation>position des curseurs</translation>
    </message>
    <message>
        <source>wavelength of a point</source>
        <translation>longueur d&apos;onde d&apos;un point</translation>
    </message>
    <message>
        <source>waterfall data</source>
        <translation>données de la cascade</translation>
    </message>
    <message>
        <source>interpolation type</source>
        <translation>type d&apos;interpolation</translation>
    </message>
    <message>
        <source>working wavelength</source>
        <translation>longueur d&apos;onde de travail</translation>
    </message>
    <message>
        <source>number of points</source>
        <translation>nombre de points</translation>
    </message>
    <message>
        <source>points</source>
        <translation>points</translation>
    </message>
    <message>
        <source>Nothing was written: the text export writes files ending in &quot;%1&quot;, and &quot;%2&quot; does not.</source>
        <translation>Rien n&apos;a été écrit : l&apos;export texte écrit des fichiers se terminant par « %1 », ce que « %2 » ne fait pas.</translation>
    </message>
    <message>
        <source>Nothing was written: the bitmap export writes files ending in &quot;%1&quot; or &quot;%2&quot;, and &quot;%3&quot; does not.</source>
        <translation>Rien n&apos;a été écrit : l&apos;export image écrit des fichiers se terminant par « %1 » ou « %2 », ce que « %3 » ne fait pas.</translation>
    </message>
    <message>
        <source>Nothing was written: the %1 export writes files ending in &quot;%2&quot; or &quot;%3&quot;, and &quot;%4&quot; does not.</source>
        <translation>Rien n&apos;a été écrit : l&apos;export %1 écrit des fichiers se terminant par « %2 » ou « %3 », ce que « %4 » ne fait pas.</translation>
    </message>
    <message>
        <source>Nothing was written: the %1 export writes files ending in &quot;%2&quot;, and &quot;%3&quot; does not.</source>
        <translation>Rien n&apos;a été écrit : l&apos;export %1 écrit des fichiers se terminant par « %2 », ce que « %3 » ne fait pas.</translation>
    </message>
    <message>
        <source>Nothing was written: an IRC file needs a curve covering at least two whole wavelengths.</source>
        <translation>Rien n&apos;a été écrit : un fichier IRC demande une courbe qui couvre au moins deux longueurs d&apos;onde entières.</translation>
    </message>
    <message>
        <source>This export is not a text format.</source>
        <translation>Cet export n&apos;est pas un format texte.</translation>
    </message>
    <message>
        <source>Cannot open the calibration file &quot;%1&quot;.</source>
        <translation>Impossible d&apos;ouvrir le fichier d&apos;étalonnage « %1 ».</translation>
    </message>
    <message>
        <source>Cannot read the calibration file &quot;%1&quot;.</source>
        <translation>Impossible de lire le fichier d&apos;étalonnage « %1 ».</translation>
    </message>
    <message>
        <source>Cannot open the light-meter file &quot;%1&quot;.</source>
        <translation>Impossible d&apos;ouvrir le fichier du luxmètre « %1 ».</translation>
    </message>
    <message>
        <source>Cannot read the light-meter file &quot;%1&quot;.</source>
        <translation>Impossible de lire le fichier du luxmètre « %1 ».</translation>
    </message>
    <message>
        <source>Cannot write the calibration file &quot;%1&quot;: %2 The previous file, if any, is unchanged.</source>
        <translation>Impossible d&apos;écrire le fichier d&apos;étalonnage « %1 » : %2 Le fichier précédent, s&apos;il existe, est inchangé.</translation>
    </message>
    <message>
        <source>%1 The default calibration &quot;default.eta&quot; is used instead.</source>
        <translation>%1 L&apos;étalonnage par défaut « default.eta » est utilisé à la place.</translation>
    </message>
    <message>
        <source>%1 There is no &quot;default.eta&quot;: the wavelength scale is not calibrated (%2 to %3).</source>
        <translation>%1 Il n&apos;y a pas de « default.eta » : l&apos;échelle des longueurs d&apos;onde n&apos;est pas étalonnée (%2 à %3).</translation>
    </message>
    <message>
        <source>%1 %2 The wavelength scale is not calibrated (%3 to %4).</source>
        <translation>%1 %2 L&apos;échelle des longueurs d&apos;onde n&apos;est pas étalonnée (%3 à %4).</translation>
    </message>
    <message>
        <source>The calibration file &quot;%1&quot; cannot be used: %2</source>
        <translation>Le fichier d&apos;étalonnage « %1 » est inutilisable : %2</translation>
    </message>
    <message>
        <source>unknown interpolation type %1.</source>
        <translation>type d&apos;interpolation %1 inconnu.</translation>
    </message>
    <message>
        <source>negative number of points.</source>
        <translation>nombre de points négatif.</translation>
    </message>
    <message>
        <source>point %1 is not a number.</source>
        <translation>le point %1 n&apos;est pas un nombre.</translation>
    </message>
    <message>
        <source>the wavelength of point %1 is out of range.</source>
        <translation>la longueur d&apos;onde du point %1 est hors limites.</translation>
    </message>
    <message>
        <source>a calibration needs at least two points, and there is only one.</source>
        <translation>un étalonnage demande au moins deux points, et il n&apos;y en a qu&apos;un.</translation>
    </message>
    <message>
        <source>a calibration needs at least two points, and there are none.</source>
        <translation>un étalonnage demande au moins deux points, et il n&apos;y en a aucun.</translation>
    </message>
    <message>
        <source>%1 %2: pixel %3 is outside 0 ... 2047.</source>
        <translation>%1 %2 : le pixel %3 est hors de 0 ... 2047.</translation>
    </message>
    <message>
        <source>%1 %2: the wavelength is not a positive number of nanometres.</source>
        <translation>%1 %2 : la longueur d&apos;onde n&apos;est pas un nombre positif de nanomètres.</translation>
    </message>
    <message>
        <source>%1 %2 and %3 %4 are both on pixel %5.</source>
        <translation>%1 %2 et %3 %4 sont tous deux sur le pixel %5.</translation>
    </message>
    <message>
        <source>the wavelength does not increase with the pixel: %1 %2 has %3 at pixel %4, %5 %6 %7 at pixel %8.</source>
        <translation>la longueur d&apos;onde ne croît pas avec le pixel : %1 %2 a %3 au pixel %4, %5 %6 %7 au pixel %8.</translation>
    </message>
    <message>
        <source>no wavelength table can be computed from these points.</source>
        <translation>aucune table de longueurs d&apos;onde ne peut être calculée à partir de ces points.</translation>
    </message>
    <message>
        <source>the spline through these points does not increase at pixel %1: choose Linear or check the points.</source>
        <translation>la spline passant par ces points ne croît pas au pixel %1 : choisissez Linéaire ou vérifiez les points.</translation>
    </message>
    <message>
        <source>point</source>
        <translation>point</translation>
    </message>
    <message>
        <source>row</source>
        <translation>ligne</translation>
    </message>
    <message>
        <source>The light-meter file &quot;%1&quot; does not begin with a number.</source>
        <translation>Le fichier du luxmètre « %1 » ne commence pas par un nombre.</translation>
    </message>
    <message>
        <source>Cannot open the correction file &quot;%1&quot;.</source>
        <translation>Impossible d&apos;ouvrir le fichier de correction « %1 ».</translation>
    </message>
    <message>
        <source>Cannot read the correction file &quot;%1&quot;.</source>
        <translation>Impossible de lire le fichier de correction « %1 ».</translation>
    </message>
    <message>
        <source>The correction file &quot;%1&quot; cannot be used: it holds %2 lines instead of 2048.</source>
        <translation>Le fichier de correction « %1 » est inutilisable : il contient %2 lignes au lieu de 2048.</translation>
    </message>
    <message>
        <source>The correction file &quot;%1&quot; cannot be used: line %2 is not a number.</source>
        <translation>Le fichier de correction « %1 » est inutilisable : la ligne %2 n&apos;est pas un nombre.</translation>
    </message>
    <message>
        <source>%1 The default correction is used instead.</source>
        <translation>%1 La correction par défaut est utilisée à la place.</translation>
    </message>
    <message>
        <source>The table of known lines &quot;%1&quot; cannot be used: line %2 does not begin with a wavelength in nm (&quot;%3&quot;).</source>
        <translation>La table des raies connues « %1 » est inutilisable : la ligne %2 ne commence pas par une longueur d&apos;onde en nm (« %3 »).</translation>
    </message>
    <message>
        <source>The table of known lines &quot;%1&quot; holds no wavelength.</source>
        <translation>La table des raies connues « %1 » ne contient aucune longueur d&apos;onde.</translation>
    </message>
    <message>
        <source>The table of known lines &quot;%1&quot; is missing.</source>
        <translation>La table des raies connues « %1 » est absente.</translation>
    </message>
    <message>
        <source>Cannot open the table of known lines &quot;%1&quot;.</source>
        <translation>Impossible d&apos;ouvrir la table des raies connues « %1 ».</translation>
    </message>
    <message>
        <source>Cannot read the table of known lines &quot;%1&quot;.</source>
        <translation>Impossible de lire la table des raies connues « %1 ».</translation>
    </message>
    <message>
        <source>The present calibration gives no rising wavelength scale to start from.</source>
        <translation>L&apos;étalonnage actuel ne donne pas d&apos;échelle de longueurs d&apos;onde croissante d&apos;où partir.</translation>
    </message>
    <message>
        <source>The table of known lines is empty.</source>
        <translation>La table des raies connues est vide.</translation>
    </message>
    <message>
        <source>Fewer than three lines could be matched to the table of known lines: check that the lamp shines into the fibre and that the present calibration is within %1 nm, or place the cursors by hand.</source>
        <translation>Moins de trois raies ont pu être associées à la table des raies connues : vérifiez que la lampe éclaire la fibre et que l&apos;étalonnage actuel est juste à %1 nm près, ou placez les curseurs à la main.</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. The colour-matching table is missing.</source>
        <translation>Impossible d&apos;ouvrir le fichier « %1 ». La table des fonctions colorimétriques est absente.</translation>
    </message>
    <message>
        <source>Read error on &quot;%1&quot;.</source>
        <translation>Erreur de lecture sur « %1 ».</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, line %2: four numbers (wavelength, x, y, z) were expected.</source>
        <translation>« %1 », ligne %2 : quatre nombres (longueur d&apos;onde, x, y, z) étaient attendus.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, line %2: wavelength %3 nm was expected.</source>
        <translation>« %1 », ligne %2 : la longueur d&apos;onde %3 nm était attendue.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too short: %2 lines, %3 (360 to 830 nm) are needed.</source>
        <translation>« %1 » est trop court : %2 lignes, il en faut %3 (360 à 830 nm).</translation>
    </message>
    <message>
        <source>Color temperature : %1K</source>
        <translation>Température de couleur : %1K</translation>
    </message>
    <message>
        <source>incomplete set of instrument functions</source>
        <translation>jeu incomplet de fonctions de l&apos;instrument</translation>
    </message>
    <message>
        <source>%1: missing function %2</source>
        <translation>%1 : fonction %2 absente</translation>
    </message>
    <message>
        <source>cannot load %1 (error %2)</source>
        <translation>impossible de charger %1 (erreur %2)</translation>
    </message>
    <message>
        <source>cannot load %1</source>
        <translation>impossible de charger %1</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>Non disponible</translation>
    </message>
    <message>
        <source>Temperature not meaningful (|Duv| &gt; 0.05)</source>
        <translation>Température sans signification (|Duv| &gt; 0,05)</translation>
    </message>
    <message>
        <source>Correction off: colour of the raw response</source>
        <translation>Correction désactivée : couleur de la réponse brute</translation>
    </message>
    <message>
        <source>%1
%2</source>
        <translation>%1
%2</translation>
    </message>
    <message>
        <source>it is a folder, not a file.</source>
        <translation>c&apos;est un dossier, pas un fichier.</translation>
    </message>
    <message>
        <source>it is a named pipe, not a file.</source>
        <translation>c&apos;est un tube nommé, pas un fichier.</translation>
    </message>
    <message>
        <source>it is a device, not a file.</source>
        <translation>c&apos;est un périphérique, pas un fichier.</translation>
    </message>
    <message>
        <source>it is a socket, not a file.</source>
        <translation>c&apos;est un socket, pas un fichier.</translation>
    </message>
    <message>
        <source>it is not a regular file.</source>
        <translation>ce n&apos;est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>it is %1, larger than any %2 (at most %3).</source>
        <translation>sa taille, %1, dépasse celle de tout « %2 » (%3 au plus).</translation>
    </message>
    <message>
        <source>it grew while it was read, larger than any %1 (at most %2).</source>
        <translation>il a grandi pendant la lecture et dépasse la taille de tout « %1 » (%2 au plus).</translation>
    </message>
    <message>
        <source>there is not enough memory to read it (%1).</source>
        <translation>la mémoire manque pour le lire (%1).</translation>
    </message>
    <message>
        <source>there is not enough memory to read it.</source>
        <translation>la mémoire manque pour le lire.</translation>
    </message>
    <message>
        <source>it is not a text file (&quot;%1&quot; ...).</source>
        <translation>ce n&apos;est pas un fichier texte (« %1 » ...).</translation>
    </message>
    <message>
        <source>the file is read-only; it was not replaced.</source>
        <translation>le fichier est en lecture seule ; il n&apos;a pas été remplacé.</translation>
    </message>
    <message>
        <source>spectrum file</source>
        <translation>fichier de spectre</translation>
    </message>
    <message>
        <source>one-curve spectrum file</source>
        <translation>fichier de spectre à une courbe</translation>
    </message>
    <message>
        <source>time-acquisition file</source>
        <translation>fichier d&apos;acquisition temporelle</translation>
    </message>
    <message>
        <source>Beer-Lambert calibration file</source>
        <translation>fichier d&apos;étalonnage Beer-Lambert</translation>
    </message>
    <message>
        <source>calibration file</source>
        <translation>fichier d&apos;étalonnage</translation>
    </message>
    <message>
        <source>light-meter file</source>
        <translation>fichier du luxmètre</translation>
    </message>
    <message>
        <source>correction file</source>
        <translation>fichier de correction</translation>
    </message>
    <message>
        <source>table of known lines</source>
        <translation>table des raies connues</translation>
    </message>
    <message>
        <source>colour-matching table</source>
        <translation>table des fonctions colorimétriques</translation>
    </message>
    <message>
        <source>file the program makes</source>
        <translation>fichier produit par le programme</translation>
    </message>
    <message>
        <source>The %1 &quot;%2&quot; cannot be read: %3</source>
        <translation>« %2 » (%1) ne peut pas être lu : %3</translation>
    </message>
    <message>
        <source>The instrument refused to switch its lamp on (error %1): nothing was measured under the wrong light.</source>
        <translation>L&apos;instrument a refusé d&apos;allumer sa lampe (erreur %1) : rien n&apos;a été mesuré sous une mauvaise lumière.</translation>
    </message>
    <message>
        <source>The instrument refused to switch its lamp off (error %1): nothing was measured under the wrong light.</source>
        <translation>L&apos;instrument a refusé d&apos;éteindre sa lampe (erreur %1) : rien n&apos;a été mesuré sous une mauvaise lumière.</translation>
    </message>
    <message>
        <source>The lamp of the instrument is not known to be on: nothing was measured under the wrong light.</source>
        <translation>On ne sait pas si la lampe de l&apos;instrument est allumée : rien n&apos;a été mesuré sous une mauvaise lumière.</translation>
    </message>
    <message>
        <source>The lamp of the instrument is not known to be off: nothing was measured under the wrong light.</source>
        <translation>On ne sait pas si la lampe de l&apos;instrument est éteinte : rien n&apos;a été mesuré sous une mauvaise lumière.</translation>
    </message>
    <message>
        <source>The acquisition time must be more than 0 s.</source>
        <translation>La durée d&apos;acquisition doit dépasser 0 s.</translation>
    </message>
    <message>
        <source>The step delay must be more than 0 s.</source>
        <translation>Le pas doit dépasser 0 s.</translation>
    </message>
    <message>
        <source>Acquisition</source>
        <translation>Acquisition</translation>
    </message>
    <message>
        <source>Row %1: the concentration &quot;%2&quot; is not a number. Write it with a point, as in 1.0E-03 or 0.25. No point was stored.</source>
        <translation>Ligne %1 : la concentration « %2 » n&apos;est pas un nombre. Écrivez-la avec un point, comme 1.0E-03 ou 0.25. Aucun point n&apos;a été enregistré.</translation>
    </message>
    <message>
        <source>Row %1: the absorbance &quot;%2&quot; is not a number. Write it with a point, as in 1.0E-03 or 0.25. No point was stored.</source>
        <translation>Ligne %1 : l&apos;absorbance « %2 » n&apos;est pas un nombre. Écrivez-la avec un point, comme 1.0E-03 ou 0.25. Aucun point n&apos;a été enregistré.</translation>
    </message>
    <message>
        <source>Row %1: the concentration &quot;%2&quot; is negative; a standard&apos;s concentration is 0 or more. No point was stored.</source>
        <translation>Ligne %1 : la concentration « %2 » est négative ; celle d&apos;un étalon vaut 0 ou plus. Aucun point n&apos;a été enregistré.</translation>
    </message>
    <message>
        <source>%1 values of spectra that were never measured (the instrument did not deliver them) are left as empty cells.</source>
        <translation>%1 valeurs de spectres jamais mesurés (l&apos;instrument ne les a pas fournis) sont laissées en cellules vides.</translation>
    </message>
    <message>
        <source>%1 values of spectra that were never measured (the instrument did not deliver them) are left out of this file, which has no empty values.</source>
        <translation>%1 valeurs de spectres jamais mesurés (l&apos;instrument ne les a pas fournis) sont omises de ce fichier, qui n&apos;admet pas de valeur vide.</translation>
    </message>
    <message>
        <source>1 value of a spectrum that was never measured (the instrument did not deliver it) is left as an empty cell.</source>
        <translation>1 valeur d&apos;un spectre jamais mesuré (l&apos;instrument ne l&apos;a pas fourni) est laissée en cellule vide.</translation>
    </message>
    <message>
        <source>1 value of a spectrum that was never measured (the instrument did not deliver it) is left out of this file, which has no empty values.</source>
        <translation>1 valeur d&apos;un spectre jamais mesuré (l&apos;instrument ne l&apos;a pas fourni) est omise de ce fichier, qui n&apos;admet pas de valeur vide.</translation>
    </message>
    <message>
        <source>%1 The wavelengths are those of the default calibration &quot;%2&quot;, not necessarily this instrument&apos;s.</source>
        <translation>%1 Les longueurs d&apos;onde sont celles de l&apos;étalonnage par défaut « %2 », pas forcément celles de cet instrument.</translation>
    </message>
    <message>
        <source>%1 %2 The wavelengths are those of the uncalibrated scale (%3 to %4), not this instrument&apos;s.</source>
        <translation>%1 %2 Les longueurs d&apos;onde sont celles de l&apos;échelle non étalonnée (%3 à %4), pas celles de cet instrument.</translation>
    </message>
    <message>
        <source>%1 The wavelengths are those of the uncalibrated scale (%2 to %3), not this instrument&apos;s.</source>
        <translation>%1 Les longueurs d&apos;onde sont celles de l&apos;échelle non étalonnée (%2 à %3), pas celles de cet instrument.</translation>
    </message>
    <message>
        <source>The calibration of instrument %1 (&quot;%2&quot;) is not on this computer.</source>
        <translation>L&apos;étalonnage de l&apos;instrument %1 (« %2 ») n&apos;est pas sur cet ordinateur.</translation>
    </message>
    <message>
        <source>The file does not name the instrument that made it.</source>
        <translation>Le fichier ne nomme pas l&apos;instrument qui l&apos;a produit.</translation>
    </message>
    <message>
        <source>dark file</source>
        <translation>fichier d&apos;obscurité</translation>
    </message>
    <message>
        <source>The dark was not taken: %1. The previous dark stays.</source>
        <translation>Le noir n&apos;a pas été mesuré : %1. Le noir précédent reste en usage.</translation>
    </message>
    <message>
        <source>the instrument refused the integration time of %1 ms</source>
        <translation>l&apos;instrument a refusé le temps d&apos;intégration de %1 ms</translation>
    </message>
    <message>
        <source>the measurement was stopped</source>
        <translation>la mesure a été arrêtée</translation>
    </message>
    <message>
        <source>a frame failed (status %1)</source>
        <translation>une acquisition a échoué (état %1)</translation>
    </message>
    <message>
        <source>the lamp could not be switched off (status %1)</source>
        <translation>la lampe n&apos;a pas pu être éteinte (état %1)</translation>
    </message>
    <message>
        <source>The dark was not kept: light still reaches the detector (%1). Cap the input or switch the source off, then take the dark again. The previous dark stays.</source>
        <translation>Le noir n&apos;a pas été gardé : de la lumière atteint encore le détecteur (%1). Obturez l&apos;entrée ou éteignez la source, puis mesurez le noir à nouveau. Le noir précédent reste en usage.</translation>
    </message>
    <message>
        <source>The dark was not kept: light still reaches the detector (%1). Cap the input or switch the source off, then take the dark again.</source>
        <translation>Le noir n&apos;a pas été gardé : de la lumière atteint encore le détecteur (%1). Obturez l&apos;entrée ou éteignez la source, puis mesurez le noir à nouveau.</translation>
    </message>
    <message>
        <source>counts at full scale</source>
        <translation>comptes à pleine échelle</translation>
    </message>
    <message>
        <source>the level rises by %1 counts per ms of integration</source>
        <translation>le niveau monte de %1 comptes par ms d&apos;intégration</translation>
    </message>
    <message>
        <source>up to %1 counts above the dark level at %2 ms</source>
        <translation>jusqu&apos;à %1 comptes au-dessus du niveau du noir à %2 ms</translation>
    </message>
    <message>
        <source>the level lies %1 counts above the dark in use</source>
        <translation>le niveau est %1 comptes au-dessus du noir en usage</translation>
    </message>
    <message>
        <source>The blank was corrected with a dark that is no longer stored for this instrument: measure the blank again.</source>
        <translation>Le blanc a été corrigé avec un noir qui n&apos;est plus enregistré pour cet instrument : mesurez le blanc à nouveau.</translation>
    </message>
    <message>
        <source>it is not a dark file (%1 bytes instead of %2).</source>
        <translation>ce n&apos;est pas un fichier de noir (%1 octets au lieu de %2).</translation>
    </message>
    <message>
        <source>it holds the dark of instrument %1, not of instrument %2.</source>
        <translation>il contient le noir de l&apos;instrument %1, pas celui de l&apos;instrument %2.</translation>
    </message>
    <message>
        <source>its two integration times are not two different positive times.</source>
        <translation>ses deux temps d&apos;intégration ne sont pas deux temps positifs différents.</translation>
    </message>
    <message>
        <source>its frame count is not positive.</source>
        <translation>son nombre d&apos;acquisitions n&apos;est pas positif.</translation>
    </message>
    <message>
        <source>its time taken is not a date.</source>
        <translation>son heure de mesure n&apos;est pas une date.</translation>
    </message>
    <message>
        <source>it holds a value that is not a number.</source>
        <translation>il contient une valeur qui n&apos;est pas un nombre.</translation>
    </message>
    <message>
        <source>The stored dark &quot;%1&quot; cannot be removed: %2</source>
        <translation>Le noir enregistré « %1 » ne peut pas être supprimé : %2</translation>
    </message>
    <message>
        <source>%1 peaks found, %2 matched to known lines and proposed.</source>
        <translation>%1 pics trouvés, %2 associés à des raies connues et proposés.</translation>
    </message>
    <message>
        <source>%1 peaks found, %2 matched to known lines and proposed. %3</source>
        <translation>%1 pics trouvés, %2 associés à des raies connues et proposés. %3</translation>
    </message>
    <message>
        <source>%1 peaks found, %2 matched to known lines and proposed (the present calibration is off by %3 nm on average).</source>
        <translation>%1 pics trouvés, %2 associés à des raies connues et proposés (l&apos;étalonnage actuel s&apos;écarte de %3 nm en moyenne).</translation>
    </message>
    <message>
        <source>%1 peaks found, %2 matched to known lines and proposed (the present calibration is off by %3 nm on average). %4</source>
        <translation>%1 pics trouvés, %2 associés à des raies connues et proposés (l&apos;étalonnage actuel s&apos;écarte de %3 nm en moyenne). %4</translation>
    </message>
    <message>
        <source>Left out as blended (nm): %1.</source>
        <translation>Écartés car confondus (nm) : %1.</translation>
    </message>
    <message>
        <source>Left out as blended (nm): %1. %2</source>
        <translation>Écartés car confondus (nm) : %1. %2</translation>
    </message>
    <message>
        <source>Left out as saturated (nm): %1.</source>
        <translation>Écartés car saturés (nm) : %1.</translation>
    </message>
    <message>
        <source>Left out as saturated (nm): %1. %2</source>
        <translation>Écartés car saturés (nm) : %1. %2</translation>
    </message>
    <message>
        <source>Left out as off the curve (nm): %1.</source>
        <translation>Écartés car hors de la courbe (nm) : %1.</translation>
    </message>
    <message>
        <source>Left out as off the curve (nm): %1. %2</source>
        <translation>Écartés car hors de la courbe (nm) : %1. %2</translation>
    </message>
    <message>
        <source>Not in the table of known lines (nm): %1.</source>
        <translation>Absents de la table des raies connues (nm) : %1.</translation>
    </message>
    <message>
        <source>Not in the table of known lines (nm): %1. %2</source>
        <translation>Absents de la table des raies connues (nm) : %1. %2</translation>
    </message>
    <message>
        <source>Old file version</source>
        <translation>Ancienne version de fichier</translation>
    </message>
    <message>
        <source>Acquisition made with another Spectrometer</source>
        <translation>Acquisition faite avec un autre spectromètre</translation>
    </message>
    <message>
        <source>Acquisition integration time differ from current settings.</source>
        <translation>Le temps d&apos;intégration de l&apos;acquisition diffère des réglages actuels.</translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>Your files are saved in
&quot;%1&quot;
unless you choose another folder.

The program keeps what it writes for you (an instrument&apos;s edited calibration, its dark) in
&quot;%2&quot;.</source>
        <translation>Vos fichiers sont enregistrés dans
« %1 »
sauf si vous choisissez un autre dossier.

Le programme garde ce qu&apos;il écrit pour vous (l&apos;étalonnage modifié d&apos;un instrument, son noir) dans
« %2 ».</translation>
    </message>
</context>
<context>
    <name>Graphs</name>
    <message>
        <source>Wavelength</source>
        <translation>Longueur d&apos;onde</translation>
    </message>
    <message>
        <source>Wavelength (nm)</source>
        <translation>Longueur d&apos;onde (nm)</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Temps</translation>
    </message>
    <message>
        <source>Time (s)</source>
        <translation>Temps (s)</translation>
    </message>
    <message>
        <source>CCD Pixels</source>
        <translation>Pixels CCD</translation>
    </message>
    <message>
        <source>Concentration</source>
        <translation>Concentration</translation>
    </message>
    <message>
        <source>Absorbance (A)</source>
        <translation>Absorbance (A)</translation>
    </message>
    <message>
        <source>Concentration *</source>
        <translation>Concentration *</translation>
    </message>
    <message>
        <source>Absorbance *</source>
        <translation>Absorbance *</translation>
    </message>
    <message>
        <source>X units</source>
        <translation>Unités X</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>&amp;Analysis</source>
        <translation>&amp;Analyse</translation>
    </message>
</context>
<context>
    <name>TBeerLambertPage</name>
    <message>
        <source>&amp;Modify</source>
        <translation>&amp;Modifier</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Appliquer</translation>
    </message>
    <message>
        <source>&amp;New point</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>Beer Lambert law: A = e C L</source>
        <translation>Loi de Beer-Lambert : A = e C L</translation>
    </message>
    <message>
        <source>&amp;Change WaveLength</source>
        <translation>&amp;Changer de λ</translation>
    </message>
    <message>
        <source>Interpolation</source>
        <translation>Interpolation</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linéaire</translation>
    </message>
    <message>
        <source>Spline</source>
        <translation>Spline</translation>
    </message>
    <message>
        <source>Wavelength = </source>
        <translation>Longueur d&apos;onde = </translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>A spline needs at least 3 standards: with fewer, every concentration reads 0. Add standards or choose &quot;Linear&quot;.</source>
        <translation>Une spline demande au moins 3 étalons : avec moins, toute concentration vaut 0. Ajoutez des étalons ou choisissez « Linéaire ».</translation>
    </message>
    <message>
        <source>Two standards have the same absorbance: no calibration can be computed and every concentration reads 0. Delete one of them or measure it again.</source>
        <translation>Deux étalons ont la même absorbance : aucun étalonnage ne peut être calculé et toute concentration vaut 0. Supprimez l&apos;un d&apos;eux ou mesurez-le à nouveau.</translation>
    </message>
    <message>
        <source>If you change working wavelength, data will be lost.</source>
        <translation>Si vous changez la longueur d&apos;onde de travail, les données seront perdues.</translation>
    </message>
</context>
<context>
    <name>TBeerLambertStatsPanel</name>
    <message>
        <source>Number of readings of the unknown averaged: more readings, smaller u(c)</source>
        <translation>Nombre de mesures de l&apos;inconnue moyennées : plus de mesures, u(c) plus petite</translation>
    </message>
    <message>
        <source>Readings of the unknown:</source>
        <translation>Mesures de l&apos;inconnue :</translation>
    </message>
    <message>
        <source>Line: at least 2 standards are needed.</source>
        <translation>Droite : il faut au moins 2 étalons.</translation>
    </message>
    <message>
        <source>Line: the standards&apos; absorbances are all equal.</source>
        <translation>Droite : les absorbances des étalons sont toutes égales.</translation>
    </message>
    <message>
        <source>(least-squares line; the spline is drawn)</source>
        <translation>(droite des moindres carrés ; la spline est tracée)</translation>
    </message>
    <message>
        <source>Residuals (C - line):</source>
        <translation>Résidus (C - droite) :</translation>
    </message>
    <message>
        <source>Unknown: no absorbance read.</source>
        <translation>Inconnue : aucune absorbance lue.</translation>
    </message>
    <message>
        <source>(u(c) needs 3 standards or more)</source>
        <translation>(u(c) demande au moins 3 étalons)</translation>
    </message>
    <message>
        <source>extrapolated: the absorbance lies outside the standards</source>
        <translation>extrapolée : l&apos;absorbance est hors de la gamme des étalons</translation>
    </message>
    <message>
        <source>above the absorbance the instrument can trust</source>
        <translation>au-delà de l&apos;absorbance fiable pour l&apos;appareil</translation>
    </message>
</context>
<context>
    <name>TColorimetryPanel</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. The chromaticity picture is missing.</source>
        <translation>Impossible d&apos;ouvrir le fichier « %1 ». L&apos;image de chromaticité est absente.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a readable bitmap.</source>
        <translation>« %1 » n&apos;est pas une image bitmap lisible.</translation>
    </message>
    <message>
        <source>Measured on the live curve</source>
        <translation>Mesurée sur la courbe en direct</translation>
    </message>
    <message>
        <source>Measured on the main curve</source>
        <translation>Mesurée sur la courbe principale</translation>
    </message>
</context>
<context>
    <name>TDarkActions</name>
    <message>
        <source>Dark</source>
        <translation>Obscurité</translation>
    </message>
    <message>
        <source>Take a dark spectrum (the light blocked)</source>
        <translation>Mesurer le spectre d&apos;obscurité (lumière bloquée)</translation>
    </message>
    <message>
        <source>Clear dark</source>
        <translation>Effacer l&apos;obscurité</translation>
    </message>
    <message>
        <source>Stop subtracting the dark spectrum</source>
        <translation>Ne plus soustraire le spectre d&apos;obscurité</translation>
    </message>
    <message>
        <source>&amp;Dark spectrum ...</source>
        <translation>Spectre d&apos;&amp;obscurité ...</translation>
    </message>
    <message>
        <source>C&amp;lear dark</source>
        <translation>E&amp;ffacer l&apos;obscurité</translation>
    </message>
    <message>
        <source>Dark %1</source>
        <translation>Obscurité %1</translation>
    </message>
    <message>
        <source>No dark: absorbances above 1 read low until a dark is taken</source>
        <translation>Sans obscurité : les absorbances au-dessus de 1 sont lues trop basses tant qu&apos;aucune obscurité n&apos;est mesurée</translation>
    </message>
    <message>
        <source>No dark</source>
        <translation>Sans obscurité</translation>
    </message>
    <message>
        <source> (above the trusted range)</source>
        <translation> (au-delà du domaine fiable)</translation>
    </message>
    <message>
        <source>Dark spectrum</source>
        <translation>Spectre d&apos;obscurité</translation>
    </message>
    <message>
        <source>The blank in use did not come from this program&apos;s measurement with the dark now in use: it cannot be corrected like the samples. Measure the blank again.</source>
        <translation>Le blanc en service ne provient pas d&apos;une mesure de ce programme avec l&apos;obscurité désormais en service : il ne peut pas être corrigé comme les échantillons. Mesurez de nouveau le blanc.</translation>
    </message>
    <message>
        <source>The stored dark of this instrument is not used:</source>
        <translation>L&apos;obscurité enregistrée de cet instrument n&apos;est pas utilisée :</translation>
    </message>
    <message>
        <source>A time acquisition is running: stop it before taking a dark.</source>
        <translation>Une acquisition temporelle est en cours : arrêtez-la avant de mesurer l&apos;obscurité.</translation>
    </message>
    <message>
        <source>Block the light reaching the detector: cap the input, or switch the external source off.
The instrument&apos;s lamp is switched off for the measurement, then restored.

Press OK once the light is blocked.</source>
        <translation>Empêchez la lumière d&apos;atteindre le détecteur : bouchez l&apos;entrée, ou éteignez la source extérieure.
La lampe de l&apos;instrument est éteinte pendant la mesure, puis rétablie.

Appuyez sur OK une fois la lumière bloquée.</translation>
    </message>
</context>
<context>
    <name>TDisplayCommands</name>
    <message>
        <source>Fit &amp;Y</source>
        <translation>A&amp;juster Y</translation>
    </message>
    <message>
        <source>Fit Y: the vertical range fitted to the shown curves</source>
        <translation>Ajuster Y : l&apos;échelle verticale ajustée aux courbes affichées</translation>
    </message>
    <message>
        <source>Cursors snap to the curve&apos;s &amp;points</source>
        <translation>Curseurs attirés par les &amp;points de la courbe</translation>
    </message>
</context>
<context>
    <name>TEditEtalonage</name>
    <message>
        <source>Spectrometer WaveLength Calibration</source>
        <translation>Étalonnage en longueur d&apos;onde du spectromètre</translation>
    </message>
    <message>
        <source>Pixel n°</source>
        <translation>Pixel n°</translation>
    </message>
    <message>
        <source>Wavelength</source>
        <translation>Longueur d&apos;onde</translation>
    </message>
    <message>
        <source>Interpolation</source>
        <translation>Interpolation</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linéaire</translation>
    </message>
    <message>
        <source>Spline</source>
        <translation>Spline</translation>
    </message>
    <message>
        <source>&amp;Insert point</source>
        <translation>&amp;Insérer un point</translation>
    </message>
    <message>
        <source>&amp;Delete point</source>
        <translation>&amp;Supprimer le point</translation>
    </message>
    <message>
        <source>&amp;Delete All</source>
        <translation>&amp;Tout supprimer</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>&amp;Find lines</source>
        <translation>&amp;Trouver les raies</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Finds the lines of a line source (mercury-argon lamp ...) in the main graph&apos;s spectrum
and proposes them as points; Enter in the grid or Ok stores them.</source>
        <translation>Trouve les raies d&apos;une source de raies (lampe mercure-argon ...) dans le spectre du graphe principal
et les propose comme points ; Entrée dans la grille ou Ok les enregistre.</translation>
    </message>
    <message>
        <source>Row %1, column &quot;%2&quot;: &quot;%3&quot; is not a number.</source>
        <translation>Ligne %1, colonne « %2 » : « %3 » n&apos;est pas un nombre.</translation>
    </message>
    <message>
        <source>Row %1, column &quot;%2&quot;: pixel %3 is outside 0 ... 2047.</source>
        <translation>Ligne %1, colonne « %2 » : le pixel %3 est hors de 0 ... 2047.</translation>
    </message>
    <message>
        <source>The calibration is unchanged.</source>
        <translation>L&apos;étalonnage est inchangé.</translation>
    </message>
    <message>
        <source>The interpolation is not changed: %1</source>
        <translation>L&apos;interpolation n&apos;est pas changée : %1</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; does not exist.</source>
        <translation>Le fichier « %1 » n&apos;existe pas.</translation>
    </message>
    <message>
        <source>There is no spectrum in the main graph. Point the instrument at a line source (a mercury-argon lamp ...), take a spectrum (Real Time or Acquisition), then press Find lines again.</source>
        <translation>Le graphe principal ne contient aucun spectre. Dirigez l&apos;instrument vers une source de raies (lampe mercure-argon ...), prenez un spectre (Temps réel ou Acquisition), puis appuyez à nouveau sur Trouver les raies.</translation>
    </message>
    <message>
        <source>Each point is the whole pixel nearest a line&apos;s centre, with the wavelength seen there. Edit or delete rows as needed; Enter in the grid or Ok stores them, Cancel forgets them.</source>
        <translation>Chaque point est le pixel entier le plus proche du centre d&apos;une raie, avec la longueur d&apos;onde vue à cet endroit. Modifiez ou supprimez des lignes au besoin ; Entrée dans la grille ou Ok les enregistre, Annuler les oublie.</translation>
    </message>
    <message>
        <source>This calibration differs from the instrument&apos;s own calibration file
&quot;%1&quot;,
which is loaded at every start.

Save it there now?</source>
        <translation>Cet étalonnage diffère du fichier d&apos;étalonnage propre à l&apos;instrument
« %1 »,
chargé à chaque démarrage.

L&apos;y enregistrer maintenant ?</translation>
    </message>
</context>
<context>
    <name>TFaultNotices</name>
    <message>
        <source>The lamp is on.</source>
        <translation>La lampe est allumée.</translation>
    </message>
    <message>
        <source>The lamp is off.</source>
        <translation>La lampe est éteinte.</translation>
    </message>
    <message>
        <source>The state of the lamp is not known.</source>
        <translation>L&apos;état de la lampe n&apos;est pas connu.</translation>
    </message>
    <message>
        <source>The external trigger is on.</source>
        <translation>Le déclenchement externe est actif.</translation>
    </message>
    <message>
        <source>The external trigger is off.</source>
        <translation>Le déclenchement externe est inactif.</translation>
    </message>
    <message>
        <source>The trigger mode is not known.</source>
        <translation>Le mode de déclenchement n&apos;est pas connu.</translation>
    </message>
    <message>
        <source>The instrument is not answering.
No new spectrum is taken or stored until it answers again; the program keeps trying.</source>
        <translation>L&apos;instrument ne répond pas.
Aucun nouveau spectre n&apos;est pris ni enregistré tant qu&apos;il ne répond pas ; le programme continue d&apos;essayer.</translation>
    </message>
    <message>
        <source>The instrument refused to switch its lamp (error %1).</source>
        <translation>L&apos;instrument a refusé de commuter sa lampe (erreur %1).</translation>
    </message>
    <message>
        <source>The instrument refused to change its trigger mode (error %1).</source>
        <translation>L&apos;instrument a refusé de changer son mode de déclenchement (erreur %1).</translation>
    </message>
    <message>
        <source>, lamp refused</source>
        <translation>, lampe refusée</translation>
    </message>
    <message>
        <source>, trigger refused</source>
        <translation>, déclenchement refusé</translation>
    </message>
</context>
<context>
    <name>TFitDialog</name>
    <message>
        <source>Rate law of the time section</source>
        <translation>Loi de vitesse de la coupe temporelle</translation>
    </message>
    <message>
        <source>Order 0</source>
        <translation>Ordre 0</translation>
    </message>
    <message>
        <source>Order 1</source>
        <translation>Ordre 1</translation>
    </message>
    <message>
        <source>Order 2</source>
        <translation>Ordre 2</translation>
    </message>
    <message>
        <source>Best of the three</source>
        <translation>Le meilleur des trois</translation>
    </message>
    <message>
        <source>Final value V∞ fitted (else 0)</source>
        <translation>Valeur finale V∞ ajustée (sinon 0)</translation>
    </message>
    <message>
        <source>first spectrum</source>
        <translation>premier spectre</translation>
    </message>
    <message>
        <source>last spectrum</source>
        <translation>dernier spectre</translation>
    </message>
    <message>
        <source>&amp;Fit</source>
        <translation>&amp;Ajuster</translation>
    </message>
    <message>
        <source>&amp;Save result ...</source>
        <translation>&amp;Enregistrer le résultat ...</translation>
    </message>
    <message>
        <source>&amp;Remove the fit</source>
        <translation>&amp;Retirer l&apos;ajustement</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Order:</source>
        <translation>Ordre :</translation>
    </message>
    <message>
        <source>From (s):</source>
        <translation>De (s) :</translation>
    </message>
    <message>
        <source>To (s):</source>
        <translation>À (s) :</translation>
    </message>
    <message>
        <source>The start of the time window is not a number.</source>
        <translation>Le début de la fenêtre de temps n&apos;est pas un nombre.</translation>
    </message>
    <message>
        <source>The end of the time window is not a number.</source>
        <translation>La fin de la fenêtre de temps n&apos;est pas un nombre.</translation>
    </message>
    <message>
        <source>The time window ends before it starts.</source>
        <translation>La fenêtre de temps se termine avant de commencer.</translation>
    </message>
    <message>
        <source>Order 0: V = V0 - k t</source>
        <translation>Ordre 0 : V = V0 - k t</translation>
    </message>
    <message>
        <source>Order 1: V = V∞ + (V0 - V∞) e^(-k t)</source>
        <translation>Ordre 1 : V = V∞ + (V0 - V∞) e^(-k t)</translation>
    </message>
    <message>
        <source>Order 2: 1/(V - V∞) = 1/(V0 - V∞) + k t</source>
        <translation>Ordre 2 : 1/(V - V∞) = 1/(V0 - V∞) + k t</translation>
    </message>
    <message>
        <source>(best fit quality of the three orders)</source>
        <translation>(meilleure qualité d&apos;ajustement des trois ordres)</translation>
    </message>
    <message>
        <source>Half-life: %1 ± %2 s</source>
        <translation>Temps de demi-réaction : %1 ± %2 s</translation>
    </message>
    <message>
        <source>Half-life: none (the values do not fall towards 0)</source>
        <translation>Temps de demi-réaction : aucun (les valeurs ne tendent pas vers 0)</translation>
    </message>
    <message>
        <source>R² = %1, residual spread %2</source>
        <translation>R² = %1, écart-type des résidus %2</translation>
    </message>
    <message>
        <source>Window: %1 to %2 s, %3 points</source>
        <translation>Fenêtre : %1 à %2 s, %3 points</translation>
    </message>
    <message>
        <source>%1 left out</source>
        <translation>%1 écartés</translation>
    </message>
    <message>
        <source>A rate needs at least 3 points in the time window; it holds %1.</source>
        <translation>Une vitesse demande au moins 3 points dans la fenêtre de temps ; elle en contient %1.</translation>
    </message>
    <message>
        <source>The points of the time window all have the same time.</source>
        <translation>Les points de la fenêtre de temps ont tous le même temps.</translation>
    </message>
    <message>
        <source>The values do not change over the time window: there is no rate to fit.</source>
        <translation>Les valeurs ne varient pas sur la fenêtre de temps : il n&apos;y a pas de vitesse à ajuster.</translation>
    </message>
    <message>
        <source>Values at or below 0 cannot fall towards a final value of 0: let the final value be fitted.</source>
        <translation>Des valeurs nulles ou négatives ne peuvent pas tendre vers une valeur finale de 0 : laissez ajuster la valeur finale.</translation>
    </message>
    <message>
        <source>No rate law could be fitted to these points.</source>
        <translation>Aucune loi de vitesse n&apos;a pu être ajustée à ces points.</translation>
    </message>
</context>
<context>
    <name>TIHM</name>
    <message>
        <source>Waiting for trigger</source>
        <translation>En attente du déclenchement</translation>
    </message>
    <message>
        <source>Integration time lowered to %1 ms: %2 ms is more than the instrument takes</source>
        <translation>Temps d&apos;intégration abaissé à %1 ms : %2 ms dépasse ce que l&apos;instrument accepte</translation>
    </message>
    <message>
        <source>Integration time raised to %1 ms: %2 ms is less than the instrument takes</source>
        <translation>Temps d&apos;intégration relevé à %1 ms : %2 ms est en dessous de ce que l&apos;instrument accepte</translation>
    </message>
    <message>
        <source>Spectrum</source>
        <translation>Spectre</translation>
    </message>
    <message>
        <source>Time Acquisition</source>
        <translation>Acquisition temporelle</translation>
    </message>
    <message>
        <source>Beer-Lambert</source>
        <translation>Beer-Lambert</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Outils</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Real Time</source>
        <translation>Temps réel</translation>
    </message>
    <message>
        <source>Acquisition</source>
        <translation>Acquisition</translation>
    </message>
    <message>
        <source>Trigger Acquisition</source>
        <translation>Acquisition déclenchée</translation>
    </message>
    <message>
        <source>Y Cursors</source>
        <translation>Curseurs Y</translation>
    </message>
    <message>
        <source>X Cursors</source>
        <translation>Curseurs X</translation>
    </message>
    <message>
        <source>Display Grid</source>
        <translation>Afficher la grille</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Display All</source>
        <translation>Tout afficher</translation>
    </message>
    <message>
        <source>Standard Display</source>
        <translation>Affichage standard</translation>
    </message>
    <message>
        <source>Colored Display</source>
        <translation>Affichage coloré</translation>
    </message>
    <message>
        <source>Spectrometry Display</source>
        <translation>Affichage spectrométrie</translation>
    </message>
    <message>
        <source>ChangeAbsorbance</source>
        <translation>Référence</translation>
    </message>
    <message>
        <source>Make the reference (blank)</source>
        <translation>Faire la référence (blanc)</translation>
    </message>
    <message>
        <source>Correction</source>
        <translation>Correction</translation>
    </message>
    <message>
        <source>Run spectrometer correction</source>
        <translation>Appliquer la correction du spectromètre</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Couleurs</translation>
    </message>
    <message>
        <source>Main curve</source>
        <translation>Courbe principale</translation>
    </message>
    <message>
        <source>Curve 2</source>
        <translation>Courbe 2</translation>
    </message>
    <message>
        <source>Curve 3</source>
        <translation>Courbe 3</translation>
    </message>
    <message>
        <source>Curve 4</source>
        <translation>Courbe 4</translation>
    </message>
    <message>
        <source>Signal %1</source>
        <translation>Signal %1</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Open ...</source>
        <translation>&amp;Ouvrir ...</translation>
    </message>
    <message>
        <source>&amp;Save ...</source>
        <translation>&amp;Enregistrer ...</translation>
    </message>
    <message>
        <source>E&amp;xport</source>
        <translation>E&amp;xporter</translation>
    </message>
    <message>
        <source>&amp;Text File ...</source>
        <translation>Fichier &amp;texte ...</translation>
    </message>
    <message>
        <source>&amp;Bitmap ...</source>
        <translation>&amp;Image bitmap ...</translation>
    </message>
    <message>
        <source>&amp;Regressi ...</source>
        <translation>&amp;Regressi ...</translation>
    </message>
    <message>
        <source>&amp;Synchronie ...</source>
        <translation>&amp;Synchronie ...</translation>
    </message>
    <message>
        <source>&amp;Excel ...</source>
        <translation>&amp;Excel ...</translation>
    </message>
    <message>
        <source>&amp;IRC...</source>
        <translation>&amp;IRC...</translation>
    </message>
    <message>
        <source>&amp;Print ...</source>
        <translation>Im&amp;primer ...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Display</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>&amp;Signal ...</source>
        <translation>&amp;Signal ...</translation>
    </message>
    <message>
        <source>&amp;Grid ...</source>
        <translation>&amp;Grille ...</translation>
    </message>
    <message>
        <source>&amp;Cursors ...</source>
        <translation>&amp;Curseurs ...</translation>
    </message>
    <message>
        <source>3D Cur&amp;sors ...</source>
        <translation>Cur&amp;seurs 3D ...</translation>
    </message>
    <message>
        <source>&amp;Link point</source>
        <translation>&amp;Liaison des points</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Lignes</translation>
    </message>
    <message>
        <source>Nothing</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>&amp;Acquisition ...</source>
        <translation>&amp;Acquisition ...</translation>
    </message>
    <message>
        <source>WaveLength Calibration ...</source>
        <translation>Étalonnage en longueur d&apos;onde ...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Acrobat Help ...</source>
        <translation>&amp;Aide Acrobat ...</translation>
    </message>
    <message>
        <source>Serial </source>
        <translation>Numéro de série </translation>
    </message>
    <message>
        <source>Instrument %1</source>
        <translation>Instrument %1</translation>
    </message>
    <message>
        <source>No instrument</source>
        <translation>Pas d&apos;instrument</translation>
    </message>
    <message>
        <source>Instrument not answering</source>
        <translation>L&apos;instrument ne répond pas</translation>
    </message>
    <message>
        <source>Damaged frames from the instrument: check the cable</source>
        <translation>Trames endommagées venant de l&apos;instrument : vérifiez le câble</translation>
    </message>
    <message>
        <source>Averaging : %1 acq.</source>
        <translation>Moyenne : %1 acq.</translation>
    </message>
    <message>
        <source>No filter</source>
        <translation>Sans lissage</translation>
    </message>
    <message>
        <source>Low filter</source>
        <translation>Lissage faible</translation>
    </message>
    <message>
        <source>Medium filter</source>
        <translation>Lissage moyen</translation>
    </message>
    <message>
        <source>High filter</source>
        <translation>Lissage fort</translation>
    </message>
    <message>
        <source>Load &amp;reference ...</source>
        <translation>Charger une &amp;référence ...</translation>
    </message>
    <message>
        <source>Integration time: %1 ms</source>
        <translation>Temps d&apos;intégration : %1 ms</translation>
    </message>
    <message>
        <source>Auto Gain</source>
        <translation>Gain automatique</translation>
    </message>
    <message>
        <source>Instrument not connected.</source>
        <translation>Instrument non connecté.</translation>
    </message>
    <message>
        <source>The blank was not measured: the reference mode stays off.</source>
        <translation>Le blanc n&apos;a pas été mesuré : le mode référence reste désactivé.</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>The workbook &quot;%1&quot; was saved, but no program could open it.</source>
        <translation>Le classeur « %1 » a été enregistré, mais aucun programme n&apos;a pu l&apos;ouvrir.</translation>
    </message>
    <message>
        <source>Nothing was exported: enlarge the time section or the spectrum section first.</source>
        <translation>Rien n&apos;a été exporté : agrandissez d&apos;abord la coupe temporelle ou la coupe spectrale.</translation>
    </message>
    <message>
        <source>Notice.pdf</source>
        <translation>Notice.fr.pdf</translation>
    </message>
    <message>
        <source>Unable to launch Acrobat.</source>
        <translation>Impossible de lancer Acrobat.</translation>
    </message>
    <message>
        <source>The manual was looked for as &quot;%1&quot;.</source>
        <translation>Le manuel a été cherché sous « %1 ».</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>, time refused: %1 in force</source>
        <translation>, temps refusé : %1 en vigueur</translation>
    </message>
    <message>
        <source>, time refused: the instrument&apos;s own time in force</source>
        <translation>, temps refusé : le temps propre de l&apos;instrument est en vigueur</translation>
    </message>
    <message>
        <source>The instrument refused the integration time of %1.
It keeps %2.</source>
        <translation>L&apos;instrument a refusé le temps d&apos;intégration de %1.
Il garde %2.</translation>
    </message>
    <message>
        <source>its own time</source>
        <translation>son propre temps</translation>
    </message>
    <message>
        <source>To use this mode, make a reference calibration (blank) and choose absorbance display.</source>
        <translation>Pour utiliser ce mode, faites une référence (blanc) et choisissez l&apos;affichage en absorbance.</translation>
    </message>
    <message>
        <source>Print to PDF</source>
        <translation>Imprimer en PDF</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be written: no temporary folder for the print.</source>
        <translation>Le fichier « %1 » ne peut pas être écrit : aucun dossier temporaire pour l&apos;impression.</translation>
    </message>
    <message>
        <source>The print job cannot be started.</source>
        <translation>L&apos;impression ne peut pas démarrer.</translation>
    </message>
</context>
<context>
    <name>TIHMAff</name>
    <message>
        <source>1 pixel</source>
        <translation>1 pixel</translation>
    </message>
    <message>
        <source>2 pixels</source>
        <translation>2 pixels</translation>
    </message>
    <message>
        <source>3 pixels</source>
        <translation>3 pixels</translation>
    </message>
    <message>
        <source>Display settings</source>
        <translation>Réglages d&apos;affichage</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Curve :</source>
        <translation>Courbe :</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Other ...</source>
        <translation>Autre ...</translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation>Épaisseur</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linéaire</translation>
    </message>
    <message>
        <source>Logarithm</source>
        <translation>Logarithmique</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Curve 1</source>
        <translation>Courbe 1</translation>
    </message>
    <message>
        <source>Curve 2</source>
        <translation>Courbe 2</translation>
    </message>
    <message>
        <source>Curve 3</source>
        <translation>Courbe 3</translation>
    </message>
    <message>
        <source>Curve 4</source>
        <translation>Courbe 4</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Trait plein</translation>
    </message>
    <message>
        <source>Dot</source>
        <translation>Pointillé</translation>
    </message>
    <message>
        <source>Dash Dot</source>
        <translation>Tiret-point</translation>
    </message>
    <message>
        <source>X axis</source>
        <translation>Axe X</translation>
    </message>
    <message>
        <source>Y axis</source>
        <translation>Axe Y</translation>
    </message>
</context>
<context>
    <name>TInstrumentLibraryBox</name>
    <message>
        <source>Instrument library</source>
        <translation>Bibliothèque de l&apos;instrument</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Parcourir...</translation>
    </message>
    <message>
        <source>The instrument library &quot;%1&quot; is not a file: the library in use is kept.</source>
        <translation>La bibliothèque de l&apos;instrument « %1 » n&apos;est pas un fichier : la bibliothèque en usage est gardée.</translation>
    </message>
    <message>
        <source>Libraries</source>
        <translation>Bibliothèques</translation>
    </message>
    <message>
        <source>Empty for the usual library.
A new choice is used the next time the program starts.</source>
        <translation>Vide pour la bibliothèque habituelle.
Un nouveau choix sert au prochain démarrage du programme.</translation>
    </message>
    <message>
        <source>TORVANE_LIBRARY names &quot;%1&quot;:
it is used whatever is chosen here.</source>
        <translation>TORVANE_LIBRARY désigne « %1 » :
elle sert quel que soit le choix fait ici.</translation>
    </message>
</context>
<context>
    <name>TKineticsTool</name>
    <message>
        <source>&amp;Fit the time section ...</source>
        <translation>&amp;Ajuster la coupe temporelle ...</translation>
    </message>
    <message>
        <source>Rate law of the time section: k, half-life, R²</source>
        <translation>Loi de vitesse de la coupe temporelle : k, temps de demi-réaction, R²</translation>
    </message>
    <message>
        <source>&amp;Isosbestic points and species ...</source>
        <translation>&amp;Points isobestiques et espèces ...</translation>
    </message>
    <message>
        <source>The series is still running: fit it once it has ended.</source>
        <translation>La série est en cours : ajustez-la une fois terminée.</translation>
    </message>
    <message>
        <source>CSV (*.csv)|*.csv|Text (*.txt)|*.txt</source>
        <translation>CSV (*.csv)|*.csv|Texte (*.txt)|*.txt</translation>
    </message>
    <message>
        <source>Isosbestic points and species</source>
        <translation>Points isobestiques et espèces</translation>
    </message>
    <message>
        <source>The series is still running: analyse it once it has ended.</source>
        <translation>La série est en cours : analysez-la une fois terminée.</translation>
    </message>
    <message>
        <source>The species of a series are found from its absorbance spectra: take a blank and show the absorbance first.</source>
        <translation>Les espèces d&apos;une série se déduisent de ses spectres d&apos;absorbance : faites d&apos;abord le blanc et affichez l&apos;absorbance.</translation>
    </message>
    <message>
        <source>Species: %1 (singular values %2 times the noise; noise alone reaches %3)</source>
        <translation>Espèces : %1 (valeurs singulières %2 fois le bruit ; le bruit seul atteint %3)</translation>
    </message>
    <message>
        <source>Isosbestic points: none</source>
        <translation>Points isobestiques : aucun</translation>
    </message>
    <message>
        <source>Isosbestic points: %1 nm</source>
        <translation>Points isobestiques : %1 nm</translation>
    </message>
    <message>
        <source>%1 spectra from %2 to %3 nm.</source>
        <translation>%1 spectres de %2 à %3 nm.</translation>
    </message>
    <message>
        <source>Rate law of the time section at %1 nm</source>
        <translation>Loi de vitesse de la coupe temporelle à %1 nm</translation>
    </message>
</context>
<context>
    <name>TNouveauPoint</name>
    <message>
        <source>Add point</source>
        <translation>Ajouter un point</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>Wavelength</source>
        <translation>Longueur d&apos;onde</translation>
    </message>
    <message>
        <source>nm</source>
        <translation>nm</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The wavelength &quot;%1&quot; is not a number: the point is not added.</source>
        <translation>La longueur d&apos;onde « %1 » n&apos;est pas un nombre : le point n&apos;est pas ajouté.</translation>
    </message>
    <message>
        <source>The point (pixel %1, %2 nm) is not added: %3</source>
        <translation>Le point (pixel %1, %2 nm) n&apos;est pas ajouté : %3</translation>
    </message>
</context>
<context>
    <name>TPeakTablePanel</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>Copy the peak table as tab-separated text</source>
        <translation>Copier la table des pics en texte séparé par des tabulations</translation>
    </message>
    <message>
        <source>&amp;Save ...</source>
        <translation>&amp;Enregistrer ...</translation>
    </message>
    <message>
        <source>Save the peak table as CSV or text</source>
        <translation>Enregistrer la table des pics en CSV ou en texte</translation>
    </message>
    <message>
        <source>Wavelength (nm)</source>
        <translation>Longueur d&apos;onde (nm)</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Value (%1)</source>
        <translation>Valeur (%1)</translation>
    </message>
    <message>
        <source>FWHM (nm)</source>
        <translation>Largeur à mi-hauteur (nm)</translation>
    </message>
    <message>
        <source>Known line</source>
        <translation>Raie connue</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Remarque</translation>
    </message>
    <message>
        <source>saturated: centre and width not trusted</source>
        <translation>saturé : centre et largeur non fiables</translation>
    </message>
    <message>
        <source>blended</source>
        <translation>raies confondues</translation>
    </message>
    <message>
        <source>No peak above the threshold</source>
        <translation>Aucun pic au-dessus du seuil</translation>
    </message>
    <message>
        <source>Peaks: %1</source>
        <translation>Pics : %1</translation>
    </message>
    <message>
        <source>CSV (*.csv)|*.csv|Text (*.txt)|*.txt</source>
        <translation>CSV (*.csv)|*.csv|Texte (*.txt)|*.txt</translation>
    </message>
</context>
<context>
    <name>TPeaksTool</name>
    <message>
        <source>Peaks</source>
        <translation>Pics</translation>
    </message>
    <message>
        <source>Peaks: label the peaks of the shown curve</source>
        <translation>Pics : étiqueter les pics de la courbe affichée</translation>
    </message>
    <message>
        <source>Peak &amp;threshold ...</source>
        <translation>&amp;Seuil des pics ...</translation>
    </message>
    <message>
        <source>Peak table</source>
        <translation>Table des pics</translation>
    </message>
    <message>
        <source>Peak &amp;table</source>
        <translation>&amp;Table des pics</translation>
    </message>
    <message>
        <source>Peak threshold</source>
        <translation>Seuil des pics</translation>
    </message>
    <message>
        <source>A peak must rise this share of the tallest peak above its surroundings (%):</source>
        <translation>Un pic doit dépasser son voisinage de cette part du plus grand pic (%) :</translation>
    </message>
    <message>
        <source>%1 (sat.)</source>
        <translation>%1 (sat.)</translation>
    </message>
</context>
<context>
    <name>TSpectrumPage</name>
    <message>
        <source>Parameters</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Integration time</source>
        <translation>Intégration</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>X Cursors</source>
        <translation>Curseurs X</translation>
    </message>
    <message>
        <source>Y Cursors</source>
        <translation>Curseurs Y</translation>
    </message>
    <message>
        <source>Wavelength calibration</source>
        <translation>Étalonnage en longueur d&apos;onde</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;diter</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
</context>
<context>
    <name>TStartHint</name>
    <message>
        <source>Press Real Time to see the light, or Acquisition for one spectrum</source>
        <translation>Appuyez sur Temps réel pour voir la lumière, ou sur Acquisition pour un spectre</translation>
    </message>
</context>
<context>
    <name>TTimePage</name>
    <message>
        <source>Cursors</source>
        <translation>Curseurs</translation>
    </message>
    <message>
        <source>t</source>
        <translation>t</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>λ</source>
        <translation>λ</translation>
    </message>
    <message>
        <source>nm</source>
        <translation>nm</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOP</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>The time step of this series (%1 s) cannot be used; its spectra are shown 1 s apart.</source>
        <translation>Le pas de temps de cette série (%1 s) est inutilisable ; ses spectres sont affichés à 1 s d&apos;intervalle.</translation>
    </message>
</context>
<context>
    <name>TfrmNewLambda</name>
    <message>
        <source>New working wavelength</source>
        <translation>Nouvelle longueur d&apos;onde de travail</translation>
    </message>
    <message>
        <source>Working wavelength</source>
        <translation>Longueur d&apos;onde de travail</translation>
    </message>
    <message>
        <source>nm</source>
        <translation>nm</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a wavelength. Type it in nanometres, as in 530.5.</source>
        <translation>« %1 » n&apos;est pas une longueur d&apos;onde. Tapez-la en nanomètres, par exemple 530.5.</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>%1 nm is outside the calibration of the instrument (%2 to %3 nm).</source>
        <translation>%1 nm est hors de l&apos;étalonnage de l&apos;instrument (%2 à %3 nm).</translation>
    </message>
</context>
<context>
    <name>TfrmProgress</name>
    <message>
        <source>Please wait ...</source>
        <translation>Patientez ...</translation>
    </message>
</context>
<context>
    <name>TfrmSetAcq</name>
    <message>
        <source>Acquisition time</source>
        <translation>Durée d&apos;acquisition</translation>
    </message>
    <message>
        <source>Step delay</source>
        <translation>Intervalle</translation>
    </message>
    <message>
        <source>Spectra: %1 (at most %2 in %3 s).</source>
        <translation>Spectres : %1 (au plus %2 en %3 s).</translation>
    </message>
    <message>
        <source>The step will be raised to %1 s: one spectrum takes %2 s (averaging %3).</source>
        <translation>Le pas sera porté à %1 s : un spectre prend %2 s (moyenne de %3).</translation>
    </message>
    <message>
        <source>The step will be raised to %1 s: a series holds at most %2 spectra.</source>
        <translation>Le pas sera porté à %1 s : une série compte au plus %2 spectres.</translation>
    </message>
    <message>
        <source>The step will be lowered to %1 s: the series then holds %2 spectra.</source>
        <translation>Le pas sera ramené à %1 s : la série compte alors %2 spectres.</translation>
    </message>
    <message>
        <source>Acquisition</source>
        <translation>Acquisition</translation>
    </message>
    <message>
        <source>Acquisition time :</source>
        <translation>Durée d&apos;acquisition :</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Step delay :</source>
        <translation>Intervalle :</translation>
    </message>
    <message>
        <source>Acquisition parameters</source>
        <translation>Paramètres d&apos;acquisition</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Démarrer</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>TfrmSetAcqPara</name>
    <message>
        <source>Acquisition parameters</source>
        <translation>Paramètres d&apos;acquisition</translation>
    </message>
    <message>
        <source>Averaging</source>
        <translation>Moyenne</translation>
    </message>
    <message>
        <source>Averaging with</source>
        <translation>Moyenne sur</translation>
    </message>
    <message>
        <source>acquisition(s)</source>
        <translation>acquisition(s)</translation>
    </message>
    <message>
        <source>Advice : 5 to 10</source>
        <translation>Conseil : 5 à 10</translation>
    </message>
    <message>
        <source>Effect : Decrease noise effect, increase acquisition delay</source>
        <translation>Effet : diminue le bruit, allonge la durée d&apos;acquisition</translation>
    </message>
    <message>
        <source>Filtering</source>
        <translation>Lissage</translation>
    </message>
    <message>
        <source>Advice : Low</source>
        <translation>Conseil : faible</translation>
    </message>
    <message>
        <source>Effect: Spectral smoothing</source>
        <translation>Effet : lissage du spectre</translation>
    </message>
    <message>
        <source>Display in absorbance</source>
        <translation>Affichage en absorbance</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Déclenchement</translation>
    </message>
    <message>
        <source>Run external triggering</source>
        <translation>Déclenchement externe</translation>
    </message>
    <message>
        <source>Time acquisition</source>
        <translation>Acquisition temporelle</translation>
    </message>
    <message>
        <source>Display all time spectrum</source>
        <translation>Afficher tous les spectres de la série</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Faible</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Moyen</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Fort</translation>
    </message>
</context>
<context>
    <name>UnsavedWork</name>
    <message>
        <source>The time acquisition is not saved.

Save it before going on?</source>
        <translation>L&apos;acquisition temporelle n&apos;est pas enregistrée.

L&apos;enregistrer avant de continuer ?</translation>
    </message>
    <message>
        <source>The Beer-Lambert calibration has changes that are not saved.

Save it before going on?</source>
        <translation>L&apos;étalonnage Beer-Lambert a des modifications non enregistrées.

L&apos;enregistrer avant de continuer ?</translation>
    </message>
    <message>
        <source>The wavelength calibration was edited and is not saved as the instrument&apos;s calibration, which is loaded at every start.

Save it before going on?</source>
        <translation>L&apos;étalonnage en longueur d&apos;onde a été modifié et n&apos;est pas enregistré comme étalonnage de l&apos;instrument, chargé à chaque démarrage.

L&apos;enregistrer avant de continuer ?</translation>
    </message>
</context>
</TS>
