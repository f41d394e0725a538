<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Fatal Error (postpro)</name>
    <message>
        <source>%1lexical error : %2</source>
        <comment>Error code is &quot;LEXERRDDT&quot;</comment>
        <translation>%1erreur lexicale : %2</translation>
    </message>
</context>
<context>
    <name>Error (postpro)</name>
    <message>
        <source>%1Illegal character : %2</source>
        <comment>Error code is &quot;ILLCHAR&quot;</comment>
        <translation>%1Caractère illégal : %2</translation>
    </message>
</context>
<context>
    <name>Information (postpro)</name>
    <message>
        <source>%1TDC and RIO file signatures do not match</source>
        <comment>Error code is &quot;RIOMATCH&quot;</comment>
        <translation>%1Les signatures des fichiers TDC et RIO ne correspondent pas</translation>
    </message>
</context>
<context>
    <name>Error Parameter</name>
    <message>
        <source> / pass #2 / file RIO1</source>
        <comment>Used as a parameter for &apos;INCTDCRIO&apos; error message</comment>
        <translation> / passe n°2 / fichier RIO1</translation>
    </message>
    <message>
        <source> / pass #2 / file RIO2</source>
        <comment>Used as a parameter for &apos;INCTDCRIO&apos; error message</comment>
        <translation> / passe n°2 / fichier RIO2</translation>
    </message>
    <message>
        <source>CHAR, STRING</source>
        <comment>Used as a parameter for &apos;TYPESMISM&apos; error message</comment>
        <translation>CARACTÈRE, CHAÎNE</translation>
    </message>
    <message>
        <source>incoherent dimension in the current array</source>
        <comment>Used as a parameter for &apos;INCTDCRIO&apos; error message</comment>
        <translation>dimension incohérente dans le tableau courant</translation>
    </message>
    <message>
        <source>%1 max allowed : %2</source>
        <comment>Used as a parameter for &apos;OVER_PROD&apos; error message; %1 and %2 are numbers</comment>
        <translation>%1, maximum autorisé : %2</translation>
    </message>
    <message>
        <source>: Trying to open an ADA95 tdc file with the old postprocessor. Use newer version instead</source>
        <comment>Used as a parameter for &apos;TDCINCOHE&apos; error message</comment>
        <translation>: Tentative d&apos;ouverture d&apos;un fichier tdc ADA95 avec l&apos;ancien post-processeur. Utilisez plutôt une version plus récente</translation>
    </message>
    <message>
        <source> / Error during the EXECUTION of test program/%1/%2</source>
        <comment>Used as a parameter for &apos;INCTDCRIO&apos; error message;%1 and %2 are line read from .rio file</comment>
        <translation> / Erreur pendant l&apos;EXÉCUTION du programme de test/%1/%2</translation>
    </message>
    <message>
        <source> / Error during the EXECUTION of test program/%1/%2</source>
        <comment>Used as a parameter for &apos;INCTDCRIO&apos; error message; %1 and %2 are line read from .rio file</comment>
        <translation> / Erreur pendant l&apos;EXÉCUTION du programme de test/%1/%2</translation>
    </message>
    <message>
        <source> / SYNCHRO_RIO  - type of line not recognized : %1</source>
        <comment>Used as a parameter for &apos;UNKNOWLIN&apos; error message; %1 is a line read from .rio file</comment>
        <translation> / SYNCHRO_RIO  - type de ligne non reconnu : %1</translation>
    </message>
    <message>
        <source>: synchro_rio2  - unknown type of line/%1/%2</source>
        <comment>Used as a parameter for &apos;UNKNOWLIN&apos; error message; %1 and %2 are line read from .rio file</comment>
        <translation>: synchro_rio2  - type de ligne inconnu/%1/%2</translation>
    </message>
    <message>
        <source> / repeated test: %1 executions missing from the trace, the first %2 reported</source>
        <comment>Used as a parameter for &apos;INCTDCRIO&apos; error message; %1 and %2 are numbers</comment>
        <translation> / test répété : %1 exécutions absentes de la trace, seules les %2 premières sont rapportées</translation>
    </message>
    <message>
        <source>memory overflow</source>
        <comment>Used as a parameter for &apos;ERRINTFCT&apos; error message</comment>
        <translation>dépassement de mémoire</translation>
    </message>
    <message>
        <source>DECRIO2 : empty line, not handled</source>
        <comment>Used as a parameter for &apos;UNKNOWLIN&apos; error message</comment>
        <translation>DECRIO2 : ligne vide, non traitée</translation>
    </message>
    <message>
        <source>DECRIO2 - unknown type of line : %1</source>
        <comment>Used as a parameter for &apos;UNKNOWLIN&apos; error message</comment>
        <translation>DECRIO2 - type de ligne inconnu : %1</translation>
    </message>
</context>
</TS>
