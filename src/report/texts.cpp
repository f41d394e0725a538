/*
 * Holds the fixed wording of the report in three languages and hands it out by key. One constant
 * table has a row per key, checked at compile time, and a second one derived from it gives the
 * same texts as views grouped by language. The language in force lives in the run's ReportTexts
 * object, where set_report_language changes the code and the matching views together; report_text
 * and execution_label read it at each call. The strings handed out are literals: they stay valid
 * for the whole program and must not be freed. Their leading and trailing blanks matter, since
 * callers join them as they are.
 */
#include "report/texts.h"

#include <array>

namespace vorne {
namespace {

// One row per entry: FR, FA, GB. é is "\xE9", its literal closed at once so that a
// following hexadecimal letter is not read into the escape.
constexpr ReportTextRow kTexts[TXT_COUNT] = {
    /*   0 */ {TXT_CORRECT_VALUE,            "valeur correcte", "valeur correcte", "correct value"},
    /*   1 */ {TXT_MISSING_VALUE,            "!! ? !!", "!! ? !!", "!! ? !!"},
    /*   2 */ {TXT_GENERAL_EXECUTION_ERROR,  "ERREUR GENERALE D'EXECUTION ", "ERREUR GENERALE D'EXECUTION ", "GENERAL EXECUTION ERROR"},
    /*   3 */ {TXT_EXC_TEST_INIT,            "EXCEPTION LORS DE L'INITIALISATION DU TEST", "EXCEPTION LORS DE L'INITIALISATION DU TEST", "EXCEPTION RAISED DURING TEST INITIALIZATION "},
    /*   4 */ {TXT_EXC_OUT_PARAM_INIT,       "EXCEPTION LORS DE L'INITIALISATION D'UN PARAMETRE OUT", "EXCEPTION LORS DE L'INITIALISATION D'UN PARAMETRE OUT", "EXCEPTION RAISED DURING OUT PARAMETER INITIALIZATION "},
    /*   5 */ {TXT_EXC_TEST_EXECUTION,       "EXCEPTION EN COURS D'EXECUTION DU TEST", "EXCEPTION EN COURS D'EXECUTION DU TEST", "EXCEPTION RAISED DURING TEST EXECUTION"},
    /*   6 */ {TXT_EXC_VALUE_DISPLAY,        "EXCEPTION EN COURS D'AFFICHAGE DE VALEUR ", "EXCEPTION EN COURS D'AFFICHAGE DE VALEUR ", "EXCEPTION RAISED DURING VALUE DISPLAY "},
    /*   7 */ {TXT_UNABLE_TO_DISPLAY,        "LA VARIABLE QUI SUIT N'A PAS PU ETRE EDITEE", "LA VARIABLE QUI SUIT N'A PAS PU ETRE EDITEE", "UNABLE TO DISPLAY NEXT VARIABLE"},
    /*   8 */ {TXT_EXCEPTION_BANNER,         "****** E X C E P T I O N *****", "****** E X C E P T I O N *****", "****** E X C E P T I O N *****"},
    /*   9 */ {TXT_NOT_RAISED,               "NON LEVEE", "NON LEVEE", "NOT RAISED"},
    /*  10 */ {TXT_EXCEPTION_BANNER_2,       "****** E X C E P T I O N *****", "****** E X C E P T I O N *****", "****** E X C E P T I O N *****"},
    /*  11 */ {TXT_RAISED,                   "LEVEE", "LEVEE", "RAISED"},
    /*  12 */ {TXT_WARNING_ARROW,            "Attention --> ", "Attention --> ", "WARNING   --> "},
    /*  13 */ {TXT_NOT_IMPLEMENTED,          " : ### NON IMPLEMENTE ! ### ", " : ### NON IMPLEMENTE ! ### ", " : ### NOT IMPLEMENTED ! ### "},
    /*  14 */ {TXT_EXECUTION_1_SUFFIX,       " / EXECUTION 1 ", " / EXECUTION 1 ", " / EXECUTION 1 "},
    /*  15 */ {TXT_EXECUTION_2_SUFFIX,       " / EXECUTION 2 ", " / EXECUTION 2 ", " / EXECUTION 2 "},
    /*  16 */ {TXT_PASS1_SUFFIX,             " / passe1 ", " / passe1 ", " / pass1 "},
    /*  17 */ {TXT_PASS2_SUFFIX,             " / passe2 ", " / passe2 ", " / pass2 "},
    /*  18 */ {TXT_SYNCHRO_UNKNOWN_LINE,     " : synchro_rio1  - type ligne non reconnu", " : synchro_rio1  - type ligne non reconnu", " : synchro_rio1  - unknown type of line"},
    /*  19 */ {TXT_ERR_SYMBOL_LINE_WIDTH,    "ECR_LIG_SYMB - largeur", "ECR_LIG_SYMB - largeur", "ECR_LIG_SYMB - width"},
    /*  20 */ {TXT_ERR_TITLE_LINE_1,         "ED_LIGNE_TITRE - 1", "ED_LIGNE_TITRE - 1", "ED_LIGNE_TITRE - 1"},
    /*  21 */ {TXT_ERR_TITLE_LINE_2,         "ED_LIGNE_TITRE - 2", "ED_LIGNE_TITRE - 2", "ED_LIGNE_TITRE - 2"},
    /*  22 */ {TXT_ERR_TITLE_LINE_3,         "ED_LIGNE_TITRE - 3", "ED_LIGNE_TITRE - 3", "ED_LIGNE_TITRE - 3"},
    /*  23 */ {TXT_ERR_TITLE_LINE_4,         "ED_LIGNE_TITRE - 4", "ED_LIGNE_TITRE - 4", "ED_LIGNE_TITRE - 4"},
    /*  24 */ {TXT_ERR_CONTINUATION_LINE,    "ED_LIGNE_SUITE - 1", "ED_LIGNE_SUITE - 1", "ED_LIGNE_SUITE - 1"},
    /*  25 */ {TXT_ERROR,                    "erreur", "erreur", "error"},
    /*  26 */ {TXT_BAD_ARRAY,                "TABLEAU ERRONE", "TABLEAU ERRONE", "BAD ARRAY"},
    /*  27 */ {TXT_ARRAY_OK,                 "TABLEAU EXACT", "TABLEAU EXACT", "ARRAY OK"},
    /*  28 */ {TXT_BAD_LIST,                 "LISTE ERRONEE", "LISTE ERRONEE", "BAD LIST"},
    /*  29 */ {TXT_LIST_OK,                  "LISTE EXACTE", "LISTE EXACTE", "LIST OK"},
    /*  30 */ {TXT_EXPECTED_ITEM,            "ELEMENT ATTENDU", "ELEMENT ATTENDU", "EXPECTED ITEM"},
    /*  31 */ {TXT_NOT_EXPECTED_ITEM,        "ELEMENT NON ATTENDU", "ELEMENT .ATTENDU", "NOT EXPECTED ITEM"},
    /*  32 */ {TXT_BAD_ITEM,                 "ELEMENT ERRONE", "ELEMENT ERRONE", "BAD ITEM"},
    /*  33 */ {TXT_BAD_STRUCTURE,            "STRUCTURE ERRONEE", "STRUCTURE ERRONEE", "BAD STRUCTURE"},
    /*  34 */ {TXT_STRUCTURE_OK,             "STRUCTURE EXACTE", "STRUCTURE EXACTE", "STRUCTURE OK"},
    /*  35 */ {TXT_INIT_FROM_TO_PROBLEM,     "PROBLEME  LORS  DE  L'EVALUATION  D'UNE  INSTRUCTION  INIT  DE ... A !", "PROBLEME  LORS  DE  L'EVALUATION  D'UNE  INSTRUCTION  INIT  DE ... A !", "PROBLEM  ENCOUNTERED  DURING  INIT FROM ... TO  INSTRUCTION  EVALUATION !"},
    /*  36 */ {TXT_CAUTION,                  "ATTENTION !    ATTENTION !    ATTENTION !", "ATTENTION !    ATTENTION !    ATTENTION !", "CAUTION !      CAUTION !      CAUTION !"},
    /*  37 */ {TXT_STOP_DURING_EXECUTION,    "A R R E T   E N   C O U R S   D' E X E C U T I O N   D U   P R O G R A M M E !", "A R R E T   E N   C O U R S   D' E X E C U T I O N   D U   P R O G R A M M E !", "  S T O P   D U R I N G   E X E C U T I O N   O F   T H E    P R O G R A M !"},
    /*  38 */ {TXT_SERVICE_BEFORE_ABORT,     "NOM DU SERVICE EN COURS LORS DE L'ARRET  : ", "NOM DU SERVICE EN COURS LORS DE L'ARRET  : ", "CURRENT SERVICE NAME BEFORE ABORT  : "},
    /*  39 */ {TXT_TEST_BEFORE_ABORT,        "NOM DU TEST COURANT : ", "NOM DU TEST COURANT : ", "CURRENT TEST NAME BEFORE ABORT : "},
    /*  40 */ {TXT_TEST_EXECUTION_PROBLEM,   "P R O B L E M E   L O R S   D E   L' E X E C U T I O N   D U   T E S T  :  ", "P R O B L E M E   L O R S   D E   L' E X E C U T I O N   D U   T E S T  :  ", "PROBLEM  ENCOUNTERED  DURING  TEST  EXECUTION :  "},
    /*  41 */ {TXT_CURRENT_SERVICE,          "NOM DU SERVICE EN COURS   : ", "NOM DU SERVICE EN COURS   : ", "CURRENT SERVICE NAME  : "},
    /*  42 */ {TXT_OPT_RA,                   "RA ", "RA ", "RA "},
    /*  43 */ {TXT_OPT_RA_ERR,               "RA=ERR ", "RA=ERR ", "RA=ERR "},
    /*  44 */ {TXT_OPT_RA_TEST,              "RA=TEST ", "RA=TEST ", "RA=TEST "},
    /*  45 */ {TXT_OPT_RA_COLLAPSE,          "RA=COLLAPSE ", "RA=COLLAPSE ", "RA=COLLAPSE "},
    /*  46 */ {TXT_OPT_VA_NOEVAL,            "VA=NOEVAL ", "VA=NOEVAL ", "VA=NOEVAL "},
    /*  47 */ {TXT_OPT_VA_EVAL,              "VA=EVAL ", "VA=EVAL ", "VA=EVAL "},
    /*  48 */ {TXT_OPT_VA_COMBINED,          "VA=COMBINE ", "VA=COMBINE ", "VA=COMBINED "},
    /*  49 */ {TXT_OPT_LE,                   "LE ", "LE ", "LE "},
    /*  50 */ {TXT_OPT_LE_FR,                "LE=FR ", "LE=FR ", "LE=FR "},
    /*  51 */ {TXT_OPT_LE_FA,                "LE=FA ", "LE=FA ", "LE=FA "},
    /*  52 */ {TXT_OPT_LE_GB,                "LE=GB ", "LE=GB ", "LE=GB "},
    /*  53 */ {TXT_OPT_UNKNOWN,              "INCONNUE ", "INCONNUE ", "UNKNOWN "},
    /*  54 */ {TXT_OPT_COMPARE,              "COMPARE", "COMPARE", "COMPARE"},
    /*  55 */ {TXT_REPORT_TITLE,             "C O M P T E  -  R E N D U    D E    T E S T S   U N I T A I R E S", "C O M P T E  -  R E N D U    D E    T E S T S   U N I T A I R E S", "M O D U L A R    T E S T    R E P O R T "},
    /*  56 */ {TXT_HDR_MODULE,               "Resultats des tests du module", "R\xE9" "sultats des tests du module", "Results from module"},
    /*  57 */ {TXT_HDR_MODULE_VERSION,       "Version du module", "Version du module", "Module version"},
    /*  58 */ {TXT_HDR_SERVICES_TYPE,        "Type general des services ", "Type g\xE9" "n\xE9" "ral des services ", "General type of the services"},
    /*  59 */ {TXT_HDR_SOURCE_FILE,          "Nom du fichier source", "Nom du fichier source", "Source file name"},
    /*  60 */ {TXT_HDR_SOURCE_VERSION,       "Version du fichier source", "Version du fichier source", "Source file version"},
    /*  61 */ {TXT_HDR_TEST_PROGRAM,         "Nom du programme de test", "Nom du programme de test", "Test program name "},
    /*  62 */ {TXT_HDR_TEST_PROGRAM_VERSION, "Version du programme de test", "Version du programme de test", "Test program version"},
    /*  63 */ {TXT_HDR_PRODUCT,              "Norvane(R) Korvex - Unit Testing", "Norvane(R) Korvex - Unit Testing", "Norvane(R) Korvex - Unit Testing"},
    /*  64 */ {TXT_HDR_TARGET,               "Machine cible", "Machine cible", "Target machine"},
    /*  65 */ {TXT_HDR_EXECUTION_DATE,       "Date et heure d'execution du programme", "Date et heure d'ex\xE9" "cution du programme", "Program execution date and time "},
    /*  66 */ {TXT_HDR_PREPROCESSOR_DATE,    "Date et heure d'execution du preprocesseur", "Date et heure d'ex\xE9" "cution du preprocesseur", "Preprocessor execution time "},
    /*  67 */ {TXT_HDR_COMMAND_LINE,         "Commande de lancement de l'outil", "Commande de lancement de l'outil", "Command line of the tool"},
    /*  68 */ {TXT_HDR_OPTIONS,              "Options generateur de rapport", "Options du g\xE9" "n\xE9" "rateur de rapport", "Unit Test Report Generator options"},
    /*  69 */ {TXT_MODIFICATION_OF,          "Modification de", "Modification de", "Modification of"},
    /*  70 */ {TXT_INSERTION_OF,             "Insertion de", "Insertion de", "Insertion of"},
    /*  71 */ {TXT_CONSTANT_TOO_LONG,        "Erreur: constante trop longue: ", "Erreur: constante trop longue: ", "Error: too long constant: "},
    /*  72 */ {TXT_INCLUDED_FILES_TITLE,     "L I S T E    D E S    F I C H I E R S    E N    I N C L U S I O N", "L I S T E    D E S    F I C H I E R S    E N    I N C L U S I O N", "L I S T   O F    F I L E S    I N C L U D E D"},
    /*  73 */ {TXT_SERVICE_NAME_LABEL,       "NOM DU SERVICE  : ", "NOM DU SERVICE  : ", "SERVICE NAME : "},
    /*  74 */ {TXT_SERVICE_TYPE_LABEL,       "SERVICE  ", "SERVICE  ", "SERVICE  "},
    /*  75 */ {TXT_NOT_INFORMED,             "NON RENSEIGNE", "NON RENSEIGNE", "NOT INFORMED"},
    /*  76 */ {TXT_SERVICE_UNDERLINE,        "--------------", "--------------", "--------------"},
    /*  77 */ {TXT_ERR_SERVICE_HEADER,       "ED_ENT_OPE - pointeur a NIL", "ED_ENT_OPE - pointeur a NIL", "ED_ENT_OPE - NIL pointer"},
    /*  78 */ {TXT_TEST_NUMBER,              "Test numero", "Test num\xE9" "ro", "Test number"},
    /*  79 */ {TXT_CORRECT,                  "CORRECT", "CORRECT", "CORRECT"},
    /*  80 */ {TXT_INCORRECT,                "INCORRECT", "INCORRECT", "INCORRECT"},
    /*  81 */ {TXT_EMPTY,                    "*** V I D E ***", "*** V I D E ***", "*** E M P T Y ***"},
    /*  82 */ {TXT_NOT_INFORMED_FAMILY,      "NON RENSEIGNEE", "NON RENSEIGNEE", "NOT INFORMED"},
    /*  83 */ {TXT_FAMILY,                   "Famille", "Famille", "Family"},
    /*  84 */ {TXT_SERVICE,                  "Service", "Service", "Service"},
    /*  85 */ {TXT_COL_NAME,                 "NOM", "NOM", "NAME"},
    /*  86 */ {TXT_COL_INIT,                 "INITIALISATION", "INITIALISATION", "INITIALIZATION"},
    /*  87 */ {TXT_COL_INIT_SHORT,           "INITIAL.", "INITIAL.", "INITIAL."},
    /*  88 */ {TXT_COL_EXPECTED,             "VALEUR ATTENDUE", "VALEUR ATTENDUE", "EXPECTED VALUE"},
    /*  89 */ {TXT_COL_EXPECTED_SHORT,       "VAL. ATTENDUE", "VAL. ATTENDUE", "EXPECTED VAL."},
    /*  90 */ {TXT_COL_EXPECTED_SHORTER,     "VAL. ATT.", "VAL. ATT.", "EXPEC. VAL"},
    /*  91 */ {TXT_COL_OBTAINED_SHORT,       "VAL. OBTENUE", "VAL. OBTENUE", "OBTAINED VAL"},
    /*  92 */ {TXT_COL_OBTAINED,             "VALEUR OBTENUE", "VALEUR OBTENUE", "OBTAINED VALUE"},
    /*  93 */ {TXT_COL_EXEC1,                "VAL. EXECUTION 1", "VAL. EXECUTION 1", "VAL. EXECUTION 1"},
    /*  94 */ {TXT_COL_EXEC2,                "VAL. EXECUTION 2", "VAL. EXECUTION 2", "VAL. EXECUTION 2"},
    /*  95 */ {TXT_COL_EXEC1_SHORT,          "VAL. EXEC1", "VAL. EXEC1", "VAL. EXEC1"},
    /*  96 */ {TXT_COL_EXEC2_SHORT,          "VAL. EXEC2", "VAL. EXEC2", "VAL. EXEC2"},
    /*  97 */ {TXT_COL_NAME_FIELD,           "NOM/CHAMP", "NOMCHAMP", "NAME/FIELD"},
    /*  98 */ {TXT_COL_INIT_ACTION,          "INITIALISATION/ACTION", "INITIALISATION/ACTION", "INITIALIZATION/ACTION"},
    /*  99 */ {TXT_COL_INIT_ACTION_SHORT,    "INIT/ACTION", "INIT/ACTION", "INIT/ACTION"},
    /* 100 */ {TXT_TABLE,                    "TABLE ", "TABLE ", "TABLE "},
    /* 101 */ {TXT_INIT_FILE,                "FICHIER D'INITIALISATION : ", "FICHIER D'INITIALISATION : ", "INITIALIZATION FILE    : "},
    /* 102 */ {TXT_EXPECTED_FILE,            "FICHIER DE VAL. ATTENDUES: ", "FICHIER DE VAL. ATTENDUES: ", "FILE OF EXPECTED VALUES: "},
    /* 103 */ {TXT_ENVIRONMENT,              "ENVIRONNEMENT : ", "ENVIRONNEMENT : ", "ENVIRONMENT : "},
    /* 104 */ {TXT_ENVIRONMENT_SHORT,        "ENV. : ", "ENV. : ", "ENV. : "},
    /* 105 */ {TXT_ELEMENT_BLOCK,            "Bloc Element No : ", "Bloc El\xE9" "ment No : ", "Element block number : "},
    /* 106 */ {TXT_DURATION,                 "Duree du test", "Dur\xE9" "e du test", "Duration of the test"},
    /* 107 */ {TXT_UNIT_MS,                  " ms", " ms", " ms"},
    /* 108 */ {TXT_UNIT_MICROSEC,            " micro sec.", " micro sec.", " micro sec."},
    /* 109 */ {TXT_UNIT_CYCLES,              " cycles", " cycles", " cycles"},
    /* 110 */ {TXT_UNIT_TOPS,                " tops", " tops", " tops"},
    /* 111 */ {TXT_UNIT_NANOSEC,             " nano sec.", " nano sec.", " nano sec."},
    /* 112 */ {TXT_NOT_MEASURED,             "non mesuree", "non mesur\xE9" "e", "not measured"},
    /* 113 */ {TXT_INCORRECT_VARIABLE,       " variable incorrecte", " variable incorrecte", " incorrect variable"},
    /* 114 */ {TXT_INCORRECT_VARIABLES,      " variables incorrectes", " variables incorrectes", " incorrect variables"},
    /* 115 */ {TXT_INCORRECT_EXCEPTION,      " exception incorrecte", " exception incorrecte", " incorrect exception"},
    /* 116 */ {TXT_INCORRECT_EXCEPTIONS,     " exceptions incorrectes", " exceptions incorrectes", " incorrect exceptions"},
    /* 117 */ {TXT_TEST_CONCLUSION,          "Conclusion du test", "Conclusion du test", "Test conclusion"},
    /* 118 */ {TXT_ERR_TEST_CONCLUSION,      "ED_BIL_TST - pt_tst a NIL", "ED_BIL_TST - pt_tst a NIL", "ED_BIL_TST - pt_tst NIL"},
    /* 119 */ {TXT_INCORRECT_FIELD,          " champ incorrect", " champ incorrect", " incorrect field"},
    /* 120 */ {TXT_INCORRECT_FIELDS,         " champs incorrects", " champs incorrects", " incorrect fields"},
    /* 121 */ {TXT_SUMMARY_SERVICE_NAME,     "NOM DU SERVICE   ", "NOM DU SERVICE   ", "SERVICE NAME  "},
    /* 122 */ {TXT_SUMMARY_EXECUTED,         "Nombre de tests executes", "Nombre de tests ex\xE9" "cut\xE9" "s", "Executed tests"},
    /* 123 */ {TXT_SUMMARY_EMPTY,            "Nombre de tests vides", "Nombre de tests vides", "Empty tests"},
    /* 124 */ {TXT_SUMMARY_CORRECT,          "Nombre de tests corrects", "Nombre de tests corrects", "Correct tests"},
    /* 125 */ {TXT_SUMMARY_INCORRECT,        "Nombre de tests incorrects", "Nombre de tests incorrects", "Incorrect tests"},
    /* 126 */ {TXT_SUMMARY_INCORRECT_LIST,   "Liste des tests incorrects", "Liste des tests incorrects", "Incorrect tests list"},
    /* 127 */ {TXT_ERR_TEST_KIND,            "ED_BIL_OPE - type test non reconnu", "ED_BIL_OPE - type test non reconnu", "ED_BIL_OPE - type of test not recognized"},
    /* 128 */ {TXT_MODULE_CONCLUSION,        "CONCLUSION SUR LES TESTS DU MODULE : ", "CONCLUSION SUR LES TESTS DU MODULE : ", "CONCLUSION ABOUT TESTS OF MODULE : "},
    /* 129 */ {TXT_GLOBAL_CONCLUSION,        "CONCLUSION GLOBALE : ", "CONCLUSION GLOBALE : ", "GLOBAL CONCLUSION : "},
    /* 130 */ {TXT_GLOBAL_EXECUTED,          "Nombre de tests executes", "Nombre de tests ex\xE9" "cut\xE9" "s", "Executed tests"},
    /* 131 */ {TXT_GLOBAL_EMPTY,             "Nombre de tests vides", "Nombre de tests vides", "Number of empty tests"},
    /* 132 */ {TXT_GLOBAL_CORRECT,           "Nombre de tests corrects", "Nombre de tests corrects", "Number of correct tests"},
    /* 133 */ {TXT_GLOBAL_INCORRECT,         "Nombre de tests incorrects", "Nombre de tests incorrects", "Number of incorrect tests"},
    /* 134 */ {TXT_STUB_BLOCK,               "-- Muet ", "-- Muet ", "-- Stub "},
    /* 135 */ {TXT_STUB_CALL_PARAMETERS,     " parametres de l'appel numero ", " parametres de l'appel num\xE9" "ro ", " parameters of call number "},
    /* 136 */ {TXT_CALL_NUMBER,              " appel numero ", " appel num\xE9" "ro", " call number "},
    /* 137 */ {TXT_NUMBER_OF_CALLS,          "nombre d'appels", "nombre d'appels", "number of calls"},
    /* 138 */ {TXT_STUB,                     "Muet ", "Muet ", "Stub "},
    /* 139 */ {TXT_STUB_SEPARATOR,           " ", " ", " "},
    /* 140 */ {TXT_CORRECT_PARAMETERS,       ": parametres corrects", ": parametres corrects", ": correct parameters"},
    /* 141 */ {TXT_INCORRECT_PARAMETERS,     ": parametres incorrects", ": parametres incorrects", ": incorrect parameters"},
};

// Proves that kTexts can be indexed directly by key, as report_text_in does, with no search. A row
// dropped from the middle shifts those after it: without row 25, the row with key 26 would sit at
// 25 and the check fails there. A row missing at the end is caught too, because the array is still
// TXT_COUNT long and the unfilled row has key 0, which doesn't match its position.
constexpr bool keys_in_order() {
    // The loop runs over TXT_COUNT and not over the rows written out, which is what brings
    // unfilled rows at the end into the check.
    for (int i = 0; i < TXT_COUNT; ++i)
        if (kTexts[i].key != i) return false;
    return true;
}
// Stops the build when a key is added to, removed from or moved in the enumeration without the
// same change in the table. Only positions are compared: texts swapped between two languages, or
// put in the wrong row beside a right key, pass unnoticed, so check the wording by eye when
// editing a row.
static_assert(keys_in_order(), "every row sits at the position of its key");

// First index the language in the order FR, FA, GB, second the execution number. Number 0 is the
// empty label, so a caller can put the result in front of a text without asking whether there are
// two executions. The other labels end with ": " and need no separator. FA differs from FR only by
// the accented letter, a single byte, so the labels have the same length in all three languages.
constexpr const char* kExecutionLabels[3][3] = {
    /* FR */ {"", "Execution 1: ", "Execution 2: "},
    /* FA */ {"", "Ex\xE9" "cution 1: ", "Ex\xE9" "cution 2: "},
    /* GB */ {"", "Execution 1: ", "Execution 2: "},
};

// Every entry in each language as a view, its length counted once, when compiling; the
// entries of one language side by side.
constexpr auto kTextViews = [] {
    // The order of the indexes is turned round: kTexts goes by key and then language, this table
    // by language and then key. That way one pointer to a language's part is enough to reach each
    // of its texts by key, and changing language means changing that pointer.
    std::array<std::array<std::string_view, TXT_COUNT>, 3> views{};
    for (std::size_t key = 0; key < TXT_COUNT; ++key) {
        // A view made from a literal counts the characters up to its end, blanks included: "RA "
        // has length 3. An accented letter is one byte in this encoding, so the FA text "Test
        // num\xE9" "ro" has length 11, the same as its FR form, and lengths can serve as column
        // counts.
        views[LANG_FR][key] = kTexts[key].fr;
        views[LANG_FA][key] = kTexts[key].fa;
        views[LANG_GB][key] = kTexts[key].gb;
    }
    // The views point into the literals of kTexts and copy no text, so a text changed there is
    // changed here as well at the next build.
    return views;
}();

// Brings any number to a usable table index: the three language codes pass unchanged and
// everything below LANG_FR or above LANG_GB becomes LANG_GB. The range test needs LANG_FA to lie
// between the other two with no gap. A further language would need its own column in the rows, its
// part in the views and the execution labels, and a new upper bound here.
int language_row(int language) { return language >= LANG_FR && language <= LANG_GB ? language : LANG_GB; }

}  // namespace

// A run starts in GB, with views already pointing at the GB texts, so texts can be asked for
// before set_report_language has been called. Both members are set together because they must name
// the same language.
ReportTexts::ReportTexts() : language(LANG_GB), views(kTextViews[LANG_GB].data()) {}

// Changes the language of the current run only, through its ReportTexts object. An unknown code is
// not refused but selects GB, so a caller that wants to report a bad code must check it before the
// call. Texts fetched earlier keep their old language, as they are plain pointers to literals; the
// new one shows from the next request on.
void set_report_language(int language) {
    ReportTexts& run = run_context<ReportTexts>();
    run.language = language_row(language);
    // Must follow the assignment above, since it indexes with the corrected language and not with
    // the argument, which may be out of range. If one member were changed without the other,
    // readers of views and callers of report_text would get different languages.
    run.views = kTextViews[static_cast<std::size_t>(run.language)].data();
}
// Gives the corrected code, not the one passed in: after a call with an unknown code it returns
// LANG_GB.
int report_language() { return run_context<ReportTexts>().language; }

// The lookup for a caller that names its language, independent of the run's setting. With
// TXT_TEST_NUMBER, LANG_FR gives "Test numero" and LANG_GB "Test number". The language is
// corrected by language_row, so an unknown one gives the GB text.
const char* report_text_in(int key, int language) {
    // A key out of range gives an empty string and never a null pointer, because callers append
    // the result or build a std::string from it directly. Both bounds are tested since the key is
    // a signed int.
    if (key < 0 || key >= TXT_COUNT) return "";
    const ReportTextRow& row = kTexts[key];
    // After language_row only three values are possible, so the default branch stands for GB
    // alone.
    switch (language_row(language)) {
    case LANG_FR: return row.fr;
    case LANG_FA: return row.fa;
    default: return row.gb;
    }
}

// The usual way in for the report code. The language is read again at each call, so nothing has to
// be refreshed after set_report_language. A caller that needs the length measures the string
// itself, as the centring of the titles does after copying them into a std::string.
const char* report_text(int key) { return report_text_in(key, report_language()); }

// The lead for a value that belongs to one of two executions: in GB, 1 gives "Execution 1: " and 2
// gives "Execution 2: ". Both 0 and any number outside 0 to 2 give an empty string, so the result
// can be joined to a text in every case.
const char* execution_label(int n) {
    if (n < 0 || n > 2) return "";
    // The language is used as an index without a test of its own. This holds because the
    // constructor and set_report_language store only values that are valid rows; code that writes
    // the member directly has to keep to the same range.
    return kExecutionLabels[report_language()][n];
}

// Gives the rows with their three languages side by side, whatever language is set. The pointer
// carries no length and the table has no end marker, so a caller must stop at TXT_COUNT; the
// position of a row is its key.
const ReportTextRow* report_text_table() { return kTexts; }

}  // namespace vorne
