<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>CAB</name>
    <message>
        <source>Norvane(R) Korvex</source>
        <translation>Norvane(R) Korvex</translation>
    </message>
    <message>
        <source>Arg value too small,</source>
        <translation>Valeur d&apos;argument trop petite,</translation>
    </message>
    <message>
        <source>Arg value too large,</source>
        <translation>Valeur d&apos;argument trop grande,</translation>
    </message>
    <message>
        <source>Arg length too small,</source>
        <translation>Longueur d&apos;argument trop petite,</translation>
    </message>
    <message>
        <source>Arg length too large,</source>
        <translation>Longueur d&apos;argument trop grande,</translation>
    </message>
    <message>
        <source>Too many arguments invalid argument,</source>
        <translation>Trop d&apos;arguments, argument invalide,</translation>
    </message>
    <message>
        <source>List forbidden invalid argument,</source>
        <translation>Liste interdite, argument invalide,</translation>
    </message>
    <message>
        <source>Unknown option,</source>
        <translation>Option inconnue,</translation>
    </message>
    <message>
        <source>Invalid character following option,</source>
        <translation>Caractère invalide après l&apos;option,</translation>
    </message>
    <message>
        <source>An option can&apos;t be used twice,</source>
        <translation>Une option ne peut pas être utilisée deux fois,</translation>
    </message>
    <message>
        <source>Mandatory argument for this option,</source>
        <translation>Argument obligatoire pour cette option,</translation>
    </message>
    <message>
        <source>No argument for this option,</source>
        <translation>Pas d&apos;argument pour cette option,</translation>
    </message>
    <message>
        <source>List forbidden invalid option,</source>
        <translation>Liste interdite, option invalide,</translation>
    </message>
    <message>
        <source>Argument missing,</source>
        <translation>Argument manquant,</translation>
    </message>
    <message>
        <source>Ambiguous option,</source>
        <translation>Option ambiguë,</translation>
    </message>
    <message>
        <source>Unknown value of option,</source>
        <translation>Valeur d&apos;option inconnue,</translation>
    </message>
    <message>
        <source>Ambiguous value of option,</source>
        <translation>Valeur d&apos;option ambiguë,</translation>
    </message>
    <message>
        <source>Illegal combination of command elements,</source>
        <translation>Combinaison illégale d&apos;éléments de commande,</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Fichier introuvable</translation>
    </message>
    <message>
        <source>Command analysis: No memory left</source>
        <translation>Analyse de commande : mémoire épuisée</translation>
    </message>
    <message>
        <source>Command analysis</source>
        <translation>Analyse de commande</translation>
    </message>
    <message>
        <source>Internal error, bad option name</source>
        <translation>Erreur interne, nom d&apos;option erroné</translation>
    </message>
</context>
<context>
    <name>Command-line</name>
    <message>
        <source>
Usage vornepostpro:
	&lt;RIO_file_root&gt;
	&lt;RO_file&gt;
	[-RA[=&lt;TEST|COLLAPSE|ERROR&gt;]]
	[-VA[=&lt;EVAL|NOEVAL|COMBINED&gt;]]
	[-LE[=&lt;GB|FA|FR&gt;]]
	[-COMPARE[=&lt;STRICT&gt;]]
	[-RO|-NORO]
	[-ROD|-NOROD]
	[-PORTRAIT|-NOPORTRAIT]
	[-LANDSCAPE|-NOLANDSCAPE]
	[-CIO=&lt;coverage_file&gt;]
	[-STUDIO_LOG=&lt;studio_log_file&gt;]
	[-XT=&lt;level&gt;[,level]]
</source>
        <translation>
Usage vornepostpro :
	&lt;racine_fichier_RIO&gt;
	&lt;fichier_RO&gt;
	[-RA[=&lt;TEST|COLLAPSE|ERREUR&gt;]]
	[-VA[=&lt;EVAL|NOEVAL|COMBINE&gt;]]
	[-LE[=&lt;GB|FA|FR&gt;]]
	[-COMPARE[=&lt;STRICT&gt;]]
	[-RO|-NORO]
	[-ROD|-NOROD]
	[-PORTRAIT|-NOPORTRAIT]
	[-LANDSCAPE|-NOLANDSCAPE]
	[-CIO=&lt;fichier_coverage&gt;]
	[-STUDIO_LOG=&lt;fichier_studio_log&gt;]
	[-XT=&lt;niveau&gt;[,niveau]]
</translation>
    </message>
    <message>
        <source>RIO_file_root</source>
        <translation>racine_fichier_RIO</translation>
    </message>
    <message>
        <source>RO_file</source>
        <translation>fichier_RO</translation>
    </message>
</context>
</TS>
