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
</TS>
