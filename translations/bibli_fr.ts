<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Internal Errors (bibli)</name>
    <message>
        <source>%1Internal error: wrong expression %2</source>
        <comment>Error code is &quot;ANAEXPERR&quot;</comment>
        <translation>%1Erreur interne : expression erronée %2</translation>
    </message>
    <message>
        <source>%1RIBBON overflow %2</source>
        <comment>Error code is &quot;DEBORUBAN&quot;</comment>
        <translation>%1Débordement du RUBAN %2</translation>
    </message>
    <message>
        <source>%1Program shutdown: internal error, contact your software representative %2</source>
        <comment>Error code is &quot;ERRINTERN&quot;</comment>
        <translation>%1Arrêt du programme : erreur interne, contactez votre représentant logiciel %2</translation>
    </message>
    <message>
        <source>%1Internal error in the function %2</source>
        <comment>Error code is &quot;ERRINTFCT&quot;</comment>
        <translation>%1Erreur interne dans la fonction %2</translation>
    </message>
    <message>
        <source>%1Mismatch between the internal list and the TDC file %2</source>
        <comment>Error code is &quot;INCLISTDC&quot;</comment>
        <translation>%1Incohérence entre la liste interne et le fichier TDC %2</translation>
    </message>
    <message>
        <source>%1Mismatch between files .RIO and .TDC %2</source>
        <comment>Error code is &quot;INCTDCRIO&quot;</comment>
        <translation>%1Incohérence entre les fichiers .RIO et .TDC %2</translation>
    </message>
    <message>
        <source>%1Internal error: lexical analyser not initialized %2</source>
        <comment>Error code is &quot;LEXNOTINI&quot;</comment>
        <translation>%1Erreur interne : analyseur lexical non initialisé %2</translation>
    </message>
    <message>
        <source>%1Ribbon not initialized %2</source>
        <comment>Error code is &quot;RUBNOTINI&quot;</comment>
        <translation>%1Ruban non initialisé %2</translation>
    </message>
    <message>
        <source>%1Cannot convert string %2 into an integer value</source>
        <comment>Error code is &quot;TRFSTRINT&quot;</comment>
        <translation>%1Impossible de convertir la chaîne %2 en valeur entière</translation>
    </message>
    <message>
        <source>%1Case table overflow %2</source>
        <comment>Error code is &quot;DEBORCASE&quot;</comment>
        <translation>%1Débordement de la table des cas %2</translation>
    </message>
    <message>
        <source>%1Internal error: %2 not initialized</source>
        <comment>Error code is &quot;ERRNONINI&quot;</comment>
        <translation>%1Erreur interne : %2 non initialisé</translation>
    </message>
    <message>
        <source>%1Numeric extension not possible %2</source>
        <comment>Error code is &quot;EXTNUMIMP&quot;</comment>
        <translation>%1Extension numérique impossible %2</translation>
    </message>
    <message>
        <source>%1Message too long %2</source>
        <comment>Error code is &quot;MESTROLON&quot;</comment>
        <translation>%1Message trop long %2</translation>
    </message>
    <message>
        <source>%1Undefined message for code number %2</source>
        <comment>Error code is &quot;NOMESSDEF&quot;</comment>
        <translation>%1Message non défini pour le code numéro %2</translation>
    </message>
    <message>
        <source>%1Missing exception point label %2</source>
        <comment>Error code is &quot;PTEXCLABS&quot;</comment>
        <translation>%1Étiquette de point d&apos;exception absente %2</translation>
    </message>
    <message>
        <source>%1Unknown register type %2</source>
        <comment>Error code is &quot;TYPREGINC&quot;</comment>
        <translation>%1Type de registre inconnu %2</translation>
    </message>
</context>
<context>
    <name>Warnings (bibli)</name>
    <message>
        <source>%1Integer too long for th size %2: the most significant bit are ignored</source>
        <comment>Error code is &quot;BITIGNORE&quot;</comment>
        <translation>%1Entier trop long pour la taille %2 : les bits de poids fort sont ignorés</translation>
    </message>
    <message>
        <source>%1The option COMPARE=STRICT doesn&apos;t concern the test statement STUB.</source>
        <comment>Error code is &quot;CMPSTRINCSTU&quot;</comment>
        <translation>%1L&apos;option COMPARE=STRICT ne concerne pas l&apos;instruction de test STUB.</translation>
    </message>
    <message>
        <source>%1The option COMPARE=STRICT doesn&apos;t concern the test statement ARRAY.</source>
        <comment>Error code is &quot;CMPSTRINCTAB&quot;</comment>
        <translation>%1L&apos;option COMPARE=STRICT ne concerne pas l&apos;instruction de test ARRAY.</translation>
    </message>
    <message>
        <source>%1%2 type conversion</source>
        <comment>Error code is &quot;CONVERTYP&quot;</comment>
        <translation>%1Conversion de type %2</translation>
    </message>
    <message>
        <source>%1Too long constant %2: non registered</source>
        <comment>Error code is &quot;CSTTOLONG&quot;</comment>
        <translation>%1Constante trop longue %2 : non enregistrée</translation>
    </message>
    <message>
        <source>%1The &quot;-RO&quot; option is deprecated, export results in HTML from the &quot;File/Export&quot; menu within the User Interface. </source>
        <comment>Error code is &quot;ERRROOOPT&quot;</comment>
        <translation>%1L&apos;option &quot;-RO&quot; est obsolète, exportez les résultats en HTML par le menu &quot;File/Export&quot; de l&apos;interface utilisateur. </translation>
    </message>
    <message>
        <source>%1Inconsistent line in the RIO file %2</source>
        <comment>Error code is &quot;INCLIGRIO&quot;</comment>
        <translation>%1Ligne incohérente dans le fichier RIO %2</translation>
    </message>
    <message>
        <source>%1Inconsistent line in the TDC file %2</source>
        <comment>Error code is &quot;INCLIGTDC&quot;</comment>
        <translation>%1Ligne incohérente dans le fichier TDC %2</translation>
    </message>
    <message>
        <source>%1The file %2 does not exist </source>
        <comment>Error code is &quot;INCLINCON&quot;</comment>
        <translation>%1Le fichier %2 n&apos;existe pas </translation>
    </message>
    <message>
        <source>%1The PORTRAIT and LANDSCAPE options are incompatible.</source>
        <comment>Error code is &quot;LANDPORT&quot;</comment>
        <translation>%1Les options PORTRAIT et LANDSCAPE sont incompatibles.</translation>
    </message>
    <message>
        <source>%1Incorrect line in constant file %2</source>
        <comment>Error code is &quot;LIGCSTINC&quot;</comment>
        <translation>%1Ligne incorrecte dans le fichier de constantes %2</translation>
    </message>
    <message>
        <source>%1Include line not processed: %2</source>
        <comment>Error code is &quot;LIGNTRAIT&quot;</comment>
        <translation>%1Ligne d&apos;inclusion non traitée : %2</translation>
    </message>
    <message>
        <source>%1Unit Test Report Generator execution completed with incorrect tests %2</source>
        <comment>Error code is &quot;TEST_ERRO&quot;</comment>
        <translation>%1Exécution du générateur de rapports de tests unitaires terminée avec des tests incorrects %2</translation>
    </message>
    <message>
        <source>%1File not analysed %2</source>
        <comment>Error code is &quot;FILNOTANA&quot;</comment>
        <translation>%1Fichier non analysé %2</translation>
    </message>
    <message>
        <source>%1Blank or empty string %2</source>
        <comment>Error code is &quot;BLSTRVIDE&quot;</comment>
        <translation>%1Chaîne blanche ou vide %2</translation>
    </message>
    <message>
        <source>%1Blank or empty environment %2</source>
        <comment>Error code is &quot;BLENVVIDE&quot;</comment>
        <translation>%1Environnement blanc ou vide %2</translation>
    </message>
    <message>
        <source>%1Missing block %2</source>
        <comment>Error code is &quot;BLOC_ABST&quot;</comment>
        <translation>%1Bloc absent %2</translation>
    </message>
    <message>
        <source>%1Union field %2 is not checked</source>
        <comment>Error code is &quot;CHAMUNION&quot;</comment>
        <translation>%1Le champ d&apos;union %2 n&apos;est pas vérifié</translation>
    </message>
    <message>
        <source>%1Connection not possible %2</source>
        <comment>Error code is &quot;CONNEXIMP&quot;</comment>
        <translation>%1Connexion impossible %2</translation>
    </message>
    <message>
        <source>%1Constant %2 cannot be initialized</source>
        <comment>Error code is &quot;CONSTINIT&quot;</comment>
        <translation>%1La constante %2 ne peut pas être initialisée</translation>
    </message>
    <message>
        <source>%1Exception %2 given twice</source>
        <comment>Error code is &quot;DBL_EXCEP&quot;</comment>
        <translation>%1Exception %2 donnée deux fois</translation>
    </message>
    <message>
        <source>%1Empty element %2</source>
        <comment>Error code is &quot;ELMT_VIDE&quot;</comment>
        <translation>%1Élément vide %2</translation>
    </message>
    <message>
        <source>%1Wrong array size %2</source>
        <comment>Error code is &quot;ERTAILTAB&quot;</comment>
        <translation>%1Taille de tableau erronée %2</translation>
    </message>
    <message>
        <source>%1Unknown family %2</source>
        <comment>Error code is &quot;FAMI_INEX&quot;</comment>
        <translation>%1Famille inexistante %2</translation>
    </message>
    <message>
        <source>%1The file %2 is already present</source>
        <comment>Error code is &quot;FICDEJAPR&quot;</comment>
        <translation>%1Le fichier %2 est déjà présent</translation>
    </message>
    <message>
        <source>%1Header format ignored %2</source>
        <comment>Error code is &quot;FORMENTET&quot;</comment>
        <translation>%1Format d&apos;en-tête ignoré %2</translation>
    </message>
    <message>
        <source>%1Format %2 redefined</source>
        <comment>Error code is &quot;FORMREDEF&quot;</comment>
        <translation>%1Format %2 redéfini</translation>
    </message>
    <message>
        <source>%1Unknown identifier %2</source>
        <comment>Error code is &quot;IDENTINCO&quot;</comment>
        <translation>%1Identificateur inconnu %2</translation>
    </message>
    <message>
        <source>%1Wrong include type %2</source>
        <comment>Error code is &quot;INCLTYPER&quot;</comment>
        <translation>%1Type d&apos;inclusion erroné %2</translation>
    </message>
    <message>
        <source>%1Segment %2 included twice</source>
        <comment>Error code is &quot;INCSEGDBL&quot;</comment>
        <translation>%1Segment %2 inclus deux fois</translation>
    </message>
    <message>
        <source>%1Invalid include %2</source>
        <comment>Error code is &quot;INCL_INVA&quot;</comment>
        <translation>%1Inclusion invalide %2</translation>
    </message>
    <message>
        <source>%1Include %2 is not empty</source>
        <comment>Error code is &quot;INC_NVIDE&quot;</comment>
        <translation>%1L&apos;inclusion %2 n&apos;est pas vide</translation>
    </message>
    <message>
        <source>%1Index %2 out of bounds</source>
        <comment>Error code is &quot;INDBOUINC&quot;</comment>
        <translation>%1Indice %2 hors bornes</translation>
    </message>
    <message>
        <source>%1Different array indexes %2</source>
        <comment>Error code is &quot;INDTABDIF&quot;</comment>
        <translation>%1Indices de tableau différents %2</translation>
    </message>
    <message>
        <source>%1Omitted initial value %2</source>
        <comment>Error code is &quot;INVAOMISE&quot;</comment>
        <translation>%1Valeur initiale omise %2</translation>
    </message>
    <message>
        <source>%1Language switched to %2</source>
        <comment>Error code is &quot;LANSWITCH&quot;</comment>
        <translation>%1Changement de langage : %2</translation>
    </message>
    <message>
        <source>%1Undefined language, default language used %2</source>
        <comment>Error code is &quot;LANGANDEF&quot;</comment>
        <translation>%1Langage non défini, langage par défaut utilisé %2</translation>
    </message>
    <message>
        <source>%1Unexpected language attribute %2</source>
        <comment>Error code is &quot;LANGATINC&quot;</comment>
        <translation>%1Attribut de langage inattendu %2</translation>
    </message>
    <message>
        <source>%1Incorrect parameter list %2</source>
        <comment>Error code is &quot;LISPARINC&quot;</comment>
        <translation>%1Liste de paramètres incorrecte %2</translation>
    </message>
    <message>
        <source>%1Invalid list %2</source>
        <comment>Error code is &quot;LISTEINVA&quot;</comment>
        <translation>%1Liste invalide %2</translation>
    </message>
    <message>
        <source>%1Misplaced statement %2</source>
        <comment>Error code is &quot;MAL_PLACE&quot;</comment>
        <translation>%1Instruction mal placée %2</translation>
    </message>
    <message>
        <source>%1MIN and MAX given with a value %2</source>
        <comment>Error code is &quot;MINMAXVAL&quot;</comment>
        <translation>%1MIN et MAX donnés avec une valeur %2</translation>
    </message>
    <message>
        <source>%1Version number mismatch %2</source>
        <comment>Error code is &quot;MISMNUVER&quot;</comment>
        <translation>%1Numéros de version différents %2</translation>
    </message>
    <message>
        <source>%1Keyword %2 not analysed</source>
        <comment>Error code is &quot;MOTCLEANA&quot;</comment>
        <translation>%1Mot-clé %2 non analysé</translation>
    </message>
    <message>
        <source>%1Obsolete keyword %2</source>
        <comment>Error code is &quot;MOTCLEOBS&quot;</comment>
        <translation>%1Mot-clé obsolète %2</translation>
    </message>
    <message>
        <source>%1Word %2 given twice</source>
        <comment>Error code is &quot;MOTDOUBLE&quot;</comment>
        <translation>%1Mot %2 donné deux fois</translation>
    </message>
    <message>
        <source>%1Stub of the service under test %2</source>
        <comment>Error code is &quot;MUETSERVI&quot;</comment>
        <translation>%1Bouchon du service sous test %2</translation>
    </message>
    <message>
        <source>%1Undefined stub %2</source>
        <comment>Error code is &quot;MUETUNDEF&quot;</comment>
        <translation>%1Bouchon non défini %2</translation>
    </message>
    <message>
        <source>%1Wrong number of calls for the stub %2</source>
        <comment>Error code is &quot;NBAPPMUET&quot;</comment>
        <translation>%1Nombre d&apos;appels erroné pour le bouchon %2</translation>
    </message>
    <message>
        <source>%1Wrong number of values for the stub %2</source>
        <comment>Error code is &quot;NBVALMUET&quot;</comment>
        <translation>%1Nombre de valeurs erroné pour le bouchon %2</translation>
    </message>
    <message>
        <source>%1No logical name defined %2</source>
        <comment>Error code is &quot;NOLOGIDEF&quot;</comment>
        <translation>%1Aucun nom logique défini %2</translation>
    </message>
    <message>
        <source>%1Empty family name %2</source>
        <comment>Error code is &quot;NOMFAMVID&quot;</comment>
        <translation>%1Nom de famille vide %2</translation>
    </message>
    <message>
        <source>%1Operation name %2 given twice</source>
        <comment>Error code is &quot;NOMOPEDBL&quot;</comment>
        <translation>%1Nom d&apos;opération %2 donné deux fois</translation>
    </message>
    <message>
        <source>%1Test name %2 given twice</source>
        <comment>Error code is &quot;NOMTSTDBL&quot;</comment>
        <translation>%1Nom de test %2 donné deux fois</translation>
    </message>
    <message>
        <source>%1Variable name %2 given twice</source>
        <comment>Error code is &quot;NOMVARDBL&quot;</comment>
        <translation>%1Nom de variable %2 donné deux fois</translation>
    </message>
    <message>
        <source>%1Not allowed %2</source>
        <comment>Error code is &quot;NONAUTORI&quot;</comment>
        <translation>%1Non autorisé %2</translation>
    </message>
    <message>
        <source>%1No subsystem %2</source>
        <comment>Error code is &quot;NOSSYSTEM&quot;</comment>
        <translation>%1Aucun sous-système %2</translation>
    </message>
    <message>
        <source>%1Missing version number %2</source>
        <comment>Error code is &quot;NUMVERABS&quot;</comment>
        <translation>%1Numéro de version absent %2</translation>
    </message>
    <message>
        <source>%1Version number %2 given twice</source>
        <comment>Error code is &quot;NUVER_DBL&quot;</comment>
        <translation>%1Numéro de version %2 donné deux fois</translation>
    </message>
    <message>
        <source>%1Operator class %2 not possible</source>
        <comment>Error code is &quot;OPCLASSIMP&quot;</comment>
        <translation>%1Classe d&apos;opérateur %2 impossible</translation>
    </message>
    <message>
        <source>%1Incompatible options %2</source>
        <comment>Error code is &quot;OPINCOMPA&quot;</comment>
        <translation>%1Options incompatibles %2</translation>
    </message>
    <message>
        <source>%1Unknown operation %2</source>
        <comment>Error code is &quot;OPER_INEX&quot;</comment>
        <translation>%1Opération inexistante %2</translation>
    </message>
    <message>
        <source>%1Empty operation %2</source>
        <comment>Error code is &quot;OPER_VIDE&quot;</comment>
        <translation>%1Opération vide %2</translation>
    </message>
    <message>
        <source>%1Database operation in an input %2</source>
        <comment>Error code is &quot;OPSGBDINP&quot;</comment>
        <translation>%1Opération de base de données dans une entrée %2</translation>
    </message>
    <message>
        <source>%1Option %2 not analysed</source>
        <comment>Error code is &quot;OPTIONANA&quot;</comment>
        <translation>%1Option %2 non analysée</translation>
    </message>
    <message>
        <source>%1Option %2 not analysed for C</source>
        <comment>Error code is &quot;OPTCETANA&quot;</comment>
        <translation>%1Option %2 non analysée pour le C</translation>
    </message>
    <message>
        <source>%1Option %2 not analysed for C++</source>
        <comment>Error code is &quot;OPTCETCPP&quot;</comment>
        <translation>%1Option %2 non analysée pour le C++</translation>
    </message>
    <message>
        <source>%1Incorrect parameter declaration %2</source>
        <comment>Error code is &quot;PARINCDEC&quot;</comment>
        <translation>%1Déclaration de paramètre incorrecte %2</translation>
    </message>
    <message>
        <source>%1Pointer %2 not initialized</source>
        <comment>Error code is &quot;POINOINIT&quot;</comment>
        <translation>%1Pointeur %2 non initialisé</translation>
    </message>
    <message>
        <source>%1Syntax warning in the segment %2</source>
        <comment>Error code is &quot;SEGSTXWAR&quot;</comment>
        <translation>%1Avertissement de syntaxe dans le segment %2</translation>
    </message>
    <message>
        <source>%1Structure without name %2</source>
        <comment>Error code is &quot;STRUCTNOM&quot;</comment>
        <translation>%1Structure sans nom %2</translation>
    </message>
    <message>
        <source>%1Syntax error in a meta-command, ignored %2</source>
        <comment>Error code is &quot;STXMETAIN&quot;</comment>
        <translation>%1Erreur de syntaxe dans une méta-commande, ignorée %2</translation>
    </message>
    <message>
        <source>%1Unknown test %2</source>
        <comment>Error code is &quot;TEST_INEX&quot;</comment>
        <translation>%1Test inexistant %2</translation>
    </message>
    <message>
        <source>%1Empty test %2</source>
        <comment>Error code is &quot;TEST_VIDE&quot;</comment>
        <translation>%1Test vide %2</translation>
    </message>
    <message>
        <source>%1Too many END IF %2</source>
        <comment>Error code is &quot;TROPFINSI&quot;</comment>
        <translation>%1Trop de FIN SI %2</translation>
    </message>
    <message>
        <source>%1Native type %2 used</source>
        <comment>Error code is &quot;TYPENATIF&quot;</comment>
        <translation>%1Type natif %2 utilisé</translation>
    </message>
    <message>
        <source>%1Incomplete type %2</source>
        <comment>Error code is &quot;TYPEINCOM&quot;</comment>
        <translation>%1Type incomplet %2</translation>
    </message>
    <message>
        <source>%1Initial value given for the variable %2</source>
        <comment>Error code is &quot;VALINITVA&quot;</comment>
        <translation>%1Valeur initiale donnée pour la variable %2</translation>
    </message>
    <message>
        <source>%1Value omitted for the stub %2</source>
        <comment>Error code is &quot;VALOMIMUE&quot;</comment>
        <translation>%1Valeur omise pour le bouchon %2</translation>
    </message>
    <message>
        <source>%1Value omitted for the parameter %2</source>
        <comment>Error code is &quot;VALOMIPAR&quot;</comment>
        <translation>%1Valeur omise pour le paramètre %2</translation>
    </message>
    <message>
        <source>%1Return value omitted for the stub %2</source>
        <comment>Error code is &quot;VALRETMUE&quot;</comment>
        <translation>%1Valeur de retour omise pour le bouchon %2</translation>
    </message>
    <message>
        <source>%1Variable %2 not tested</source>
        <comment>Error code is &quot;VARNOTEST&quot;</comment>
        <translation>%1Variable %2 non testée</translation>
    </message>
    <message>
        <source>%1Signal %2 not handled</source>
        <comment>Error code is &quot;SIGNALPRO&quot;</comment>
        <translation>%1Signal %2 non traité</translation>
    </message>
    <message>
        <source>%1Obsolete option %2</source>
        <comment>Error code is &quot;OPTOBSOLET&quot;</comment>
        <translation>%1Option obsolète %2</translation>
    </message>
</context>
<context>
    <name>Errors (bibli)</name>
    <message>
        <source>%1Invalid character %2</source>
        <comment>Error code is &quot;CHARINVAL&quot;</comment>
        <translation>%1Caractère invalide %2</translation>
    </message>
    <message>
        <source>%1Division by zero</source>
        <comment>Error code is &quot;DIVBYZERO&quot;</comment>
        <translation>%1Division par zéro</translation>
    </message>
    <message>
        <source>%1Uncompleted value list%2</source>
        <comment>Error code is &quot;ELEMLISTE&quot;</comment>
        <translation>%1Liste de valeurs incomplète%2</translation>
    </message>
    <message>
        <source>%1Lexical error %2</source>
        <comment>Error code is &quot;ERRPARENT&quot;</comment>
        <translation>%1Erreur lexicale %2</translation>
    </message>
    <message>
        <source>%1Bad variable name %2</source>
        <comment>Error code is &quot;NOMVARINC&quot;</comment>
        <translation>%1Nom de variable erroné %2</translation>
    </message>
    <message>
        <source>%1Integer operation overflow %2</source>
        <comment>Error code is &quot;OVERFLOW&quot;</comment>
        <translation>%1Débordement d&apos;une opération entière %2</translation>
    </message>
    <message>
        <source>%1%2 expected</source>
        <comment>Error code is &quot;SYNTAXERO&quot;</comment>
        <translation>%1%2 attendu</translation>
    </message>
    <message>
        <source>%1Invalid type %2 as array boundary</source>
        <comment>Error code is &quot;TYPEBORNE&quot;</comment>
        <translation>%1Type %2 invalide comme borne de tableau</translation>
    </message>
    <message>
        <source>%1Types mismatch %2</source>
        <comment>Error code is &quot;TYPESMISM&quot;</comment>
        <translation>%1Types incompatibles %2</translation>
    </message>
    <message>
        <source>%1Wrong assembler table %2</source>
        <comment>Error code is &quot;ASMTABERR&quot;</comment>
        <translation>%1Table assembleur erronée %2</translation>
    </message>
    <message>
        <source>%1Structure %2 contains itself</source>
        <comment>Error code is &quot;AUTOSTRUC&quot;</comment>
        <translation>%1La structure %2 se contient elle-même</translation>
    </message>
    <message>
        <source>%1Bad aggregate %2</source>
        <comment>Error code is &quot;BADAGGREGATE&quot;</comment>
        <translation>%1Agrégat erroné %2</translation>
    </message>
    <message>
        <source>%1Unknown base %2</source>
        <comment>Error code is &quot;BASEINCON&quot;</comment>
        <translation>%1Base inconnue %2</translation>
    </message>
    <message>
        <source>%1Missing BEGIN %2</source>
        <comment>Error code is &quot;BEGINABSE&quot;</comment>
        <translation>%1BEGIN absent %2</translation>
    </message>
    <message>
        <source>%1BEGIN given more than once %2</source>
        <comment>Error code is &quot;BEGOCCURE&quot;</comment>
        <translation>%1BEGIN donné plus d&apos;une fois %2</translation>
    </message>
    <message>
        <source>%1Incorrect lower bound %2</source>
        <comment>Error code is &quot;BORINFINC&quot;</comment>
        <translation>%1Borne inférieure incorrecte %2</translation>
    </message>
    <message>
        <source>%1Incorrect upper bound %2</source>
        <comment>Error code is &quot;BORSUPINC&quot;</comment>
        <translation>%1Borne supérieure incorrecte %2</translation>
    </message>
    <message>
        <source>%1Unknown field %2</source>
        <comment>Error code is &quot;CHAMPINCO&quot;</comment>
        <translation>%1Champ inconnu %2</translation>
    </message>
    <message>
        <source>%1Missing connection %2</source>
        <comment>Error code is &quot;CONNEXABS&quot;</comment>
        <translation>%1Connexion absente %2</translation>
    </message>
    <message>
        <source>%1Unknown constant %2</source>
        <comment>Error code is &quot;CONSTINCO&quot;</comment>
        <translation>%1Constante inconnue %2</translation>
    </message>
    <message>
        <source>%1Missing declaration %2</source>
        <comment>Error code is &quot;DECLARABS&quot;</comment>
        <translation>%1Déclaration absente %2</translation>
    </message>
    <message>
        <source>%1Multiple definition of %2</source>
        <comment>Error code is &quot;DEFMULTIP&quot;</comment>
        <translation>%1Définition multiple de %2</translation>
    </message>
    <message>
        <source>%1DELTA given with MIN or MAX %2</source>
        <comment>Error code is &quot;DELMINMAX&quot;</comment>
        <translation>%1DELTA donné avec MIN ou MAX %2</translation>
    </message>
    <message>
        <source>%1Duplicate environment name %2</source>
        <comment>Error code is &quot;DUPENVNAM&quot;</comment>
        <translation>%1Nom d&apos;environnement en double %2</translation>
    </message>
    <message>
        <source>%1Duplicate constant %2</source>
        <comment>Error code is &quot;DUPLCONST&quot;</comment>
        <translation>%1Constante en double %2</translation>
    </message>
    <message>
        <source>%1Duplicate field name %2</source>
        <comment>Error code is &quot;DUPNOMCHP&quot;</comment>
        <translation>%1Nom de champ en double %2</translation>
    </message>
    <message>
        <source>%1Duplicate structure name %2</source>
        <comment>Error code is &quot;DUPSTRNAM&quot;</comment>
        <translation>%1Nom de structure en double %2</translation>
    </message>
    <message>
        <source>%1Missing &apos;=&apos; %2</source>
        <comment>Error code is &quot;EGALABSEN&quot;</comment>
        <translation>%1&apos;=&apos; absent %2</translation>
    </message>
    <message>
        <source>%1END given more than once %2</source>
        <comment>Error code is &quot;ENDOCCURE&quot;</comment>
        <translation>%1END donné plus d&apos;une fois %2</translation>
    </message>
    <message>
        <source>%1Error in the header %2</source>
        <comment>Error code is &quot;ENTETEERR&quot;</comment>
        <translation>%1Erreur dans l&apos;en-tête %2</translation>
    </message>
    <message>
        <source>%1Missing enumeration type %2</source>
        <comment>Error code is &quot;ENUTYPABS&quot;</comment>
        <translation>%1Type énuméré absent %2</translation>
    </message>
    <message>
        <source>%1Environment inside an operation %2</source>
        <comment>Error code is &quot;ENVDANSOP&quot;</comment>
        <translation>%1Environnement dans une opération %2</translation>
    </message>
    <message>
        <source>%1Wrong environment parameter %2</source>
        <comment>Error code is &quot;ENVPARERR&quot;</comment>
        <translation>%1Paramètre d&apos;environnement erroné %2</translation>
    </message>
    <message>
        <source>%1Environment %2 used as a parameter</source>
        <comment>Error code is &quot;ENVPARAME&quot;</comment>
        <translation>%1Environnement %2 utilisé comme paramètre</translation>
    </message>
    <message>
        <source>%1Unknown environment %2</source>
        <comment>Error code is &quot;ENV_INCON&quot;</comment>
        <translation>%1Environnement inconnu %2</translation>
    </message>
    <message>
        <source>%1Lexical analysis error %2</source>
        <comment>Error code is &quot;ERRLEXCAL&quot;</comment>
        <translation>%1Erreur d&apos;analyse lexicale %2</translation>
    </message>
    <message>
        <source>%1Type not supported by the 186 target %2</source>
        <comment>Error code is &quot;ERRTYP186&quot;</comment>
        <translation>%1Type non supporté par la cible 186 %2</translation>
    </message>
    <message>
        <source>%1Incompatible format %2</source>
        <comment>Error code is &quot;FMTINCOMP&quot;</comment>
        <translation>%1Format incompatible %2</translation>
    </message>
    <message>
        <source>%1Forward reference to the constant %2</source>
        <comment>Error code is &quot;FORWCONST&quot;</comment>
        <translation>%1Référence en avant à la constante %2</translation>
    </message>
    <message>
        <source>%1Constant %2 used as a loop variable</source>
        <comment>Error code is &quot;FOR_CONST&quot;</comment>
        <translation>%1Constante %2 utilisée comme variable de boucle</translation>
    </message>
    <message>
        <source>%1Wrong increment %2</source>
        <comment>Error code is &quot;INCREMENT&quot;</comment>
        <translation>%1Incrément erroné %2</translation>
    </message>
    <message>
        <source>%1Missing initialization %2</source>
        <comment>Error code is &quot;INITABSEN&quot;</comment>
        <translation>%1Initialisation absente %2</translation>
    </message>
    <message>
        <source>%1Wrong aggregate initialization %2</source>
        <comment>Error code is &quot;INITAGREG&quot;</comment>
        <translation>%1Initialisation d&apos;agrégat erronée %2</translation>
    </message>
    <message>
        <source>%1Initialization not allowed in assembler %2</source>
        <comment>Error code is &quot;INITINASM&quot;</comment>
        <translation>%1Initialisation interdite en assembleur %2</translation>
    </message>
    <message>
        <source>%1Integer greater than or equal to 1 expected %2</source>
        <comment>Error code is &quot;INTSUPEUN&quot;</comment>
        <translation>%1Entier supérieur ou égal à 1 attendu %2</translation>
    </message>
    <message>
        <source>%1Integer equal to 1 expected %2</source>
        <comment>Error code is &quot;INTEGALUN&quot;</comment>
        <translation>%1Entier égal à 1 attendu %2</translation>
    </message>
    <message>
        <source>%1Invalid keyword %2</source>
        <comment>Error code is &quot;INVMOTCLE&quot;</comment>
        <translation>%1Mot-clé invalide %2</translation>
    </message>
    <message>
        <source>%1Line too long %2</source>
        <comment>Error code is &quot;LINETOLON&quot;</comment>
        <translation>%1Ligne trop longue %2</translation>
    </message>
    <message>
        <source>%1Wrong initialization list %2</source>
        <comment>Error code is &quot;LISTEINIT&quot;</comment>
        <translation>%1Liste d&apos;initialisation erronée %2</translation>
    </message>
    <message>
        <source>%1Wrong initial value list %2</source>
        <comment>Error code is &quot;LISTEVAIN&quot;</comment>
        <translation>%1Liste de valeurs initiales erronée %2</translation>
    </message>
    <message>
        <source>%1Missing keyword %2</source>
        <comment>Error code is &quot;MOTCLEABS&quot;</comment>
        <translation>%1Mot-clé absent %2</translation>
    </message>
    <message>
        <source>%1Repeated keyword %2</source>
        <comment>Error code is &quot;MOTCLEREP&quot;</comment>
        <translation>%1Mot-clé répété %2</translation>
    </message>
    <message>
        <source>%1Wrong number of dynamic initializations %2</source>
        <comment>Error code is &quot;NBINITDYN&quot;</comment>
        <translation>%1Nombre d&apos;initialisations dynamiques erroné %2</translation>
    </message>
    <message>
        <source>%1Different number of parameters %2</source>
        <comment>Error code is &quot;NBPARADIF&quot;</comment>
        <translation>%1Nombre de paramètres différent %2</translation>
    </message>
    <message>
        <source>%1Too many initial values %2</source>
        <comment>Error code is &quot;NBVAINOVE&quot;</comment>
        <translation>%1Trop de valeurs initiales %2</translation>
    </message>
    <message>
        <source>%1Wrong number of values in the list %2</source>
        <comment>Error code is &quot;NBVALLIST&quot;</comment>
        <translation>%1Nombre de valeurs erroné dans la liste %2</translation>
    </message>
    <message>
        <source>%1Missing base name %2</source>
        <comment>Error code is &quot;NOMBASABS&quot;</comment>
        <translation>%1Nom de base absent %2</translation>
    </message>
    <message>
        <source>%1Unknown parameter name %2</source>
        <comment>Error code is &quot;NOMPARINC&quot;</comment>
        <translation>%1Nom de paramètre inconnu %2</translation>
    </message>
    <message>
        <source>%1Not supported %2</source>
        <comment>Error code is &quot;NOTSUPPORTED&quot;</comment>
        <translation>%1Non supporté %2</translation>
    </message>
    <message>
        <source>%1Not supported in ADA %2</source>
        <comment>Error code is &quot;NOTADASUPPOR&quot;</comment>
        <translation>%1Non supporté en ADA %2</translation>
    </message>
    <message>
        <source>%1Database operation not possible %2</source>
        <comment>Error code is &quot;OPSGBDIMP&quot;</comment>
        <translation>%1Opération de base de données impossible %2</translation>
    </message>
    <message>
        <source>%1Parameter %2 not allowed in an environment</source>
        <comment>Error code is &quot;PARAMENVI&quot;</comment>
        <translation>%1Paramètre %2 interdit dans un environnement</translation>
    </message>
    <message>
        <source>%1Array index not allowed in an environment %2</source>
        <comment>Error code is &quot;ARRINDENV&quot;</comment>
        <translation>%1Indice de tableau interdit dans un environnement %2</translation>
    </message>
    <message>
        <source>%1Pointer initialization not allowed %2</source>
        <comment>Error code is &quot;POINTINIT&quot;</comment>
        <translation>%1Initialisation de pointeur interdite %2</translation>
    </message>
    <message>
        <source>%1Too many bounds %2</source>
        <comment>Error code is &quot;PLUSBOUND&quot;</comment>
        <translation>%1Trop de bornes %2</translation>
    </message>
    <message>
        <source>%1Empty program section %2</source>
        <comment>Error code is &quot;PROGXVIDE&quot;</comment>
        <translation>%1Section de programme vide %2</translation>
    </message>
    <message>
        <source>%1Empty program %2</source>
        <comment>Error code is &quot;PROG_VIDE&quot;</comment>
        <translation>%1Programme vide %2</translation>
    </message>
    <message>
        <source>%1Unknown register for the 186 target %2</source>
        <comment>Error code is &quot;REGINC186&quot;</comment>
        <translation>%1Registre inconnu pour la cible 186 %2</translation>
    </message>
    <message>
        <source>%1Syntax error in the segment %2</source>
        <comment>Error code is &quot;SEGSTXERR&quot;</comment>
        <translation>%1Erreur de syntaxe dans le segment %2</translation>
    </message>
    <message>
        <source>%1Incorrect segment parameter %2</source>
        <comment>Error code is &quot;SGTPARINC&quot;</comment>
        <translation>%1Paramètre de segment incorrect %2</translation>
    </message>
    <message>
        <source>%1Stimulus out of its domain %2</source>
        <comment>Error code is &quot;STIMDOMAT&quot;</comment>
        <translation>%1Stimulus hors de son domaine %2</translation>
    </message>
    <message>
        <source>%1Recursive structure %2</source>
        <comment>Error code is &quot;STRRECURS&quot;</comment>
        <translation>%1Structure récursive %2</translation>
    </message>
    <message>
        <source>%1Syntax error in the module %2</source>
        <comment>Error code is &quot;STXERRMOD&quot;</comment>
        <translation>%1Erreur de syntaxe dans le module %2</translation>
    </message>
    <message>
        <source>%1Syntax error in the type %2</source>
        <comment>Error code is &quot;STXERRTYP&quot;</comment>
        <translation>%1Erreur de syntaxe dans le type %2</translation>
    </message>
    <message>
        <source>%1Syntax error in the expected value %2</source>
        <comment>Error code is &quot;STXVALEXP&quot;</comment>
        <translation>%1Erreur de syntaxe dans la valeur attendue %2</translation>
    </message>
    <message>
        <source>%1Syntax error in the RA qualifier %2</source>
        <comment>Error code is &quot;STX_ERRRA&quot;</comment>
        <translation>%1Erreur de syntaxe dans le qualificatif RA %2</translation>
    </message>
    <message>
        <source>%1Expression ignored %2</source>
        <comment>Error code is &quot;IGNEXPRES&quot;</comment>
        <translation>%1Expression ignorée %2</translation>
    </message>
    <message>
        <source>%1Unknown table %2</source>
        <comment>Error code is &quot;TABLEINCO&quot;</comment>
        <translation>%1Table inconnue %2</translation>
    </message>
    <message>
        <source>%1Size is not divisible %2</source>
        <comment>Error code is &quot;TAILLEDIV&quot;</comment>
        <translation>%1Taille non divisible %2</translation>
    </message>
    <message>
        <source>%1Wrong size %2</source>
        <comment>Error code is &quot;TAILLEERR&quot;</comment>
        <translation>%1Taille erronée %2</translation>
    </message>
    <message>
        <source>%1TO expected %2</source>
        <comment>Error code is &quot;TOATTENDU&quot;</comment>
        <translation>%1TO attendu %2</translation>
    </message>
    <message>
        <source>%1Too many ELSE %2</source>
        <comment>Error code is &quot;TROPSINON&quot;</comment>
        <translation>%1Trop de SINON %2</translation>
    </message>
    <message>
        <source>%1Wrong type in the FROM clause %2</source>
        <comment>Error code is &quot;TYPEIFROM&quot;</comment>
        <translation>%1Type erroné dans la clause FROM %2</translation>
    </message>
    <message>
        <source>%1Unknown type %2</source>
        <comment>Error code is &quot;TYPEINCON&quot;</comment>
        <translation>%1Type inconnu %2</translation>
    </message>
    <message>
        <source>%1Wrong loop type %2</source>
        <comment>Error code is &quot;TYPBOUCLE&quot;</comment>
        <translation>%1Type de boucle erroné %2</translation>
    </message>
    <message>
        <source>%1Wrong use of %2</source>
        <comment>Error code is &quot;UTILISERR&quot;</comment>
        <translation>%1Utilisation erronée de %2</translation>
    </message>
    <message>
        <source>%1Wrong use of the parameter %2</source>
        <comment>Error code is &quot;UTIPARAME&quot;</comment>
        <translation>%1Utilisation erronée du paramètre %2</translation>
    </message>
    <message>
        <source>%1Missing value not allowed %2</source>
        <comment>Error code is &quot;VALABSIMP&quot;</comment>
        <translation>%1Valeur absente interdite %2</translation>
    </message>
    <message>
        <source>%1Wrong loop value %2</source>
        <comment>Error code is &quot;VALBOUCER&quot;</comment>
        <translation>%1Valeur de boucle erronée %2</translation>
    </message>
    <message>
        <source>%1Random value not allowed %2</source>
        <comment>Error code is &quot;VALHASARD&quot;</comment>
        <translation>%1Valeur aléatoire interdite %2</translation>
    </message>
    <message>
        <source>%1Incorrect value %2</source>
        <comment>Error code is &quot;VALUEINCO&quot;</comment>
        <translation>%1Valeur incorrecte %2</translation>
    </message>
    <message>
        <source>%1Missing maximum value %2</source>
        <comment>Error code is &quot;VAMAXABSE&quot;</comment>
        <translation>%1Valeur maximale absente %2</translation>
    </message>
    <message>
        <source>%1Missing minimum and maximum values %2</source>
        <comment>Error code is &quot;VAMIMAABS&quot;</comment>
        <translation>%1Valeurs minimale et maximale absentes %2</translation>
    </message>
    <message>
        <source>%1Missing minimum value %2</source>
        <comment>Error code is &quot;VAMINABSE&quot;</comment>
        <translation>%1Valeur minimale absente %2</translation>
    </message>
    <message>
        <source>%1Minimum value greater than maximum value %2</source>
        <comment>Error code is &quot;VA_MINMAX&quot;</comment>
        <translation>%1Valeur minimale supérieure à la valeur maximale %2</translation>
    </message>
    <message>
        <source>%1MIN, MAX and DELTA given together %2</source>
        <comment>Error code is &quot;MINMAXDEL&quot;</comment>
        <translation>%1MIN, MAX et DELTA donnés ensemble %2</translation>
    </message>
    <message>
        <source>%1Unknown include file %2</source>
        <comment>Error code is &quot;FICINCINC&quot;</comment>
        <translation>%1Fichier d&apos;inclusion inconnu %2</translation>
    </message>
    <message>
        <source>%1Initial value not allowed in assembler %2</source>
        <comment>Error code is &quot;VAINNOASM&quot;</comment>
        <translation>%1Valeur initiale interdite en assembleur %2</translation>
    </message>
    <message>
        <source>%1Initial value given twice %2</source>
        <comment>Error code is &quot;VAINIT_IN&quot;</comment>
        <translation>%1Valeur initiale donnée deux fois %2</translation>
    </message>
    <message>
        <source>%1Unknown linked variable %2</source>
        <comment>Error code is &quot;VARLIEINC&quot;</comment>
        <translation>%1Variable liée inconnue %2</translation>
    </message>
    <message>
        <source>%1Wrong number of linked variables %2</source>
        <comment>Error code is &quot;VARLIENNB&quot;</comment>
        <translation>%1Nombre de variables liées erroné %2</translation>
    </message>
    <message>
        <source>%1Missing variable name %2</source>
        <comment>Error code is &quot;VARNAMMSG&quot;</comment>
        <translation>%1Nom de variable absent %2</translation>
    </message>
</context>
<context>
    <name>Fatal Errors (bibli)</name>
    <message>
        <source>%1Wrong command line %2</source>
        <comment>Error code is &quot;CMDFATALE&quot;</comment>
        <translation>%1Ligne de commande erronée %2</translation>
    </message>
    <message>
        <source>%1FATAL SHUTDOWN DURING EXECUTION OF THE TEST HARNESS %2</source>
        <comment>Error code is &quot;EXE_ABORT&quot;</comment>
        <translation>%1ARRÊT FATAL PENDANT L&apos;EXÉCUTION DU PROGRAMME DE TEST %2</translation>
    </message>
    <message>
        <source>%1Full disk space %2</source>
        <comment>Error code is &quot;IMPECRFIC&quot;</comment>
        <translation>%1Espace disque plein %2</translation>
    </message>
    <message>
        <source>%1Cannot close the file %2</source>
        <comment>Error code is &quot;IMPFERFIC&quot;</comment>
        <translation>%1Impossible de fermer le fichier %2</translation>
    </message>
    <message>
        <source>%1Cannot open the file %2</source>
        <comment>Error code is &quot;IMPOUVFIC&quot;</comment>
        <translation>%1Impossible d&apos;ouvrir le fichier %2</translation>
    </message>
    <message>
        <source>%1Cannot rewind the file %2</source>
        <comment>Error code is &quot;IMPRESFIC&quot;</comment>
        <translation>%1Impossible de revenir au début du fichier %2</translation>
    </message>
    <message>
        <source>%1Unknown language %2</source>
        <comment>Error code is &quot;LANGINCON&quot;</comment>
        <translation>%1Langage inconnu %2</translation>
    </message>
    <message>
        <source>%1Unknown value %2 for LE qualifier</source>
        <comment>Error code is &quot;LETYINCON&quot;</comment>
        <translation>%1Valeur %2 inconnue pour le qualificatif LE</translation>
    </message>
    <message>
        <source>%1Authorized combinations overflow: %2</source>
        <comment>Error code is &quot;OVER_PROD&quot;</comment>
        <translation>%1Dépassement du nombre de combinaisons autorisées : %2</translation>
    </message>
    <message>
        <source>%1Unknown value %2 for RA qualifier</source>
        <comment>Error code is &quot;RATYINCON&quot;</comment>
        <translation>%1Valeur %2 inconnue pour le qualificatif RA</translation>
    </message>
    <message>
        <source>%1Mismatch between files .RIO and .RIO2 %2</source>
        <comment>Error code is &quot;RIOCOMPAR&quot;</comment>
        <translation>%1Incohérence entre les fichiers .RIO et .RIO2 %2</translation>
    </message>
    <message>
        <source>%1Unknown symbol %2</source>
        <comment>Error code is &quot;SIGNEINCO&quot;</comment>
        <translation>%1Symbole inconnu %2</translation>
    </message>
    <message>
        <source>%1Syntax error in the file .RIO or .TDC %2</source>
        <comment>Error code is &quot;STXERRRIO&quot;</comment>
        <translation>%1Erreur de syntaxe dans le fichier .RIO ou .TDC %2</translation>
    </message>
    <message>
        <source>%1Syntax error in the file .TDC %2</source>
        <comment>Error code is &quot;STXERRTDC&quot;</comment>
        <translation>%1Erreur de syntaxe dans le fichier .TDC %2</translation>
    </message>
    <message>
        <source>%1Inconsistent file .TDC %2</source>
        <comment>Error code is &quot;TDCINCOHE&quot;</comment>
        <translation>%1Fichier .TDC incohérent %2</translation>
    </message>
    <message>
        <source>%1Unknown value %2 for EV qualifier</source>
        <comment>Error code is &quot;VATYINCON&quot;</comment>
        <translation>%1Valeur %2 inconnue pour le qualificatif EV</translation>
    </message>
    <message>
        <source>%1No meta-command found %2</source>
        <comment>Error code is &quot;AUCUNMETA&quot;</comment>
        <translation>%1Aucune méta-commande trouvée %2</translation>
    </message>
    <message>
        <source>%1Unknown target %2</source>
        <comment>Error code is &quot;CIBLINCON&quot;</comment>
        <translation>%1Cible inconnue %2</translation>
    </message>
    <message>
        <source>%1Error in the command %2</source>
        <comment>Error code is &quot;CMDERREUR&quot;</comment>
        <translation>%1Erreur dans la commande %2</translation>
    </message>
    <message>
        <source>%1Fatal error %2</source>
        <comment>Error code is &quot;ERRFATALE&quot;</comment>
        <translation>%1Erreur fatale %2</translation>
    </message>
    <message>
        <source>%1The RIO file %2 is empty</source>
        <comment>Error code is &quot;FICRIOVID&quot;</comment>
        <translation>%1Le fichier RIO %2 est vide</translation>
    </message>
    <message>
        <source>%1Not implemented %2</source>
        <comment>Error code is &quot;NONIMPLEM&quot;</comment>
        <translation>%1Non implémenté %2</translation>
    </message>
    <message>
        <source>%1Missing qualifier %2</source>
        <comment>Error code is &quot;QUALABSEN&quot;</comment>
        <translation>%1Qualificatif absent %2</translation>
    </message>
    <message>
        <source>%1The suffix of the RO file is mandatory %2</source>
        <comment>Error code is &quot;SUFFROOBL&quot;</comment>
        <translation>%1Le suffixe du fichier RO est obligatoire %2</translation>
    </message>
</context>
<context>
    <name>Informations (bibli)</name>
    <message>
        <source>%1Bad expression %2</source>
        <comment>Error code is &quot;EXPERRONE&quot;</comment>
        <translation>%1Expression erronée %2</translation>
    </message>
    <message>
        <source>%1Error %2</source>
        <comment>Error code is &quot;POSIT_ERR&quot;</comment>
        <translation>%1Erreur %2</translation>
    </message>
    <message>
        <source>%1Start of the include check %2</source>
        <comment>Error code is &quot;DEBINCVER&quot;</comment>
        <translation>%1Début de la vérification des inclusions %2</translation>
    </message>
    <message>
        <source>%1End of execution %2</source>
        <comment>Error code is &quot;FINEXECUT&quot;</comment>
        <translation>%1Fin d&apos;exécution %2</translation>
    </message>
    <message>
        <source>%1End of the include check %2</source>
        <comment>Error code is &quot;FININCVER&quot;</comment>
        <translation>%1Fin de la vérification des inclusions %2</translation>
    </message>
    <message>
        <source>%1Line in error %2</source>
        <comment>Error code is &quot;LIGNERRON&quot;</comment>
        <translation>%1Ligne en erreur %2</translation>
    </message>
    <message>
        <source>%1Not a subsystem %2</source>
        <comment>Error code is &quot;NOTSSYSTEM&quot;</comment>
        <translation>%1Pas un sous-système %2</translation>
    </message>
    <message>
        <source>%1Operation renamed %2</source>
        <comment>Error code is &quot;OPERENAME&quot;</comment>
        <translation>%1Opération renommée %2</translation>
    </message>
    <message>
        <source>%1Empty operation section %2</source>
        <comment>Error code is &quot;OPERXVIDE&quot;</comment>
        <translation>%1Section d&apos;opération vide %2</translation>
    </message>
    <message>
        <source>%1Slice required %2</source>
        <comment>Error code is &quot;SLICEREQ&quot;</comment>
        <translation>%1Tranche requise %2</translation>
    </message>
</context>
</TS>
