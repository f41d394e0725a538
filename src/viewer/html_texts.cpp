/*
 * Looks up the page's fixed wording by key and language in a constant table. The key itself is the
 * row index, so a lookup is a single array access with no search; this works only while the rows
 * stand in the order of the PageText enumeration, which is verified at compile time. Texts come
 * back as UTF-8 with their %1 to %5 markers still in place, and the caller fills them in. To add a
 * text, put its key before PT_COUNT and its row at the same position in the table.
 */
#include "viewer/html_texts.h"

namespace vorne::viewer {

namespace {

// One table row, a plain aggregate so that the whole table can be built at compile time. A row
// left out at the end would be zero-filled: key 0, which is PT_TITLE, and two null pointers.
struct PageTextRow {
    // Not used by the lookup, which goes by position; it exists so that the order check can
    // compare it with the row's index.
    PageText key;
    // Also the text given for any language value other than PAGE_FR. It is plain text, not HTML:
    // quotes and other special characters stand as they are.
    const char* en;
    // Must carry the same markers as the English text, since the caller fills both in the same
    // way; the order check compares keys only and does not look at the texts. The markers are
    // numbered, so a translation may place them in another order.
    const char* fr;
};

// One row per text: English, French. %1 to %5 are filled in by the page writer.
constexpr PageTextRow kPageTexts[PT_COUNT] = {
    {PT_TITLE,                    "Unit test results", "Résultats des tests unitaires"},
    {PT_TOTALS,                   "Result files: %1 · tests: %2 · correct: %3 · incorrect: %4 · empty: %5", "Fichiers de résultats : %1 · tests : %2 · corrects : %3 · incorrects : %4 · vides : %5"},
    {PT_TEST_COUNTS,              "tests: %1 · correct: %2 · incorrect: %3 · empty: %4", "tests : %1 · corrects : %2 · incorrects : %3 · vides : %4"},
    {PT_OVERVIEW,                 "Overview", "Vue d'ensemble"},
    {PT_CHART_TITLE,              "Tests by module and service", "Tests par module et par service"},
    {PT_CHART_CUT,                "Bars by service left out (%1 services): the table has them.", "Barres par service omises (%1 services) : le tableau les donne."},
    {PT_CORRECT,                  "Correct", "Corrects"},
    {PT_INCORRECT,                "Incorrect", "Incorrects"},
    {PT_EMPTY,                    "Empty", "Vides"},
    {PT_ABORTED,                  "No result", "Sans résultat"},
    {PT_MODULE_SERVICE,           "Module / service", "Module / service"},
    {PT_TESTS,                    "Tests", "Tests"},
    {PT_FAILING,                  "Failing", "En échec"},
    {PT_FILTER_FAILING,           "Failing tests only", "Tests en échec seulement"},
    {PT_SEARCH,                   "Search tests and checks", "Chercher tests et vérifications"},
    {PT_SHOWN,                    "Tests shown: %1 of %2", "Tests affichés : %1 sur %2"},
    {PT_SERVICE_FILTER,           "Service:", "Service :"},
    {PT_ALL_SERVICES,             "All services", "Tous les services"},
    {PT_EXPAND,                   "Expand all", "Tout déplier"},
    {PT_COLLAPSE,                 "Collapse all", "Tout replier"},
    {PT_RESULTS,                  "Results", "Résultats"},
    {PT_MODULE,                   "Module", "Module"},
    {PT_SERVICE,                  "Service", "Service"},
    {PT_SERVICE_TYPE,             "Type", "Type"},
    {PT_HDR_MODULE_VERSION,       "Module version", "Version du module"},
    {PT_HDR_SERVICES_TYPE,        "General type of the services", "Type général des services"},
    {PT_HDR_SOURCE_FILE,          "Source file", "Fichier source"},
    {PT_HDR_SOURCE_VERSION,       "Source file version", "Version du fichier source"},
    {PT_HDR_TEST_PROGRAM,         "Test program", "Programme de test"},
    {PT_HDR_TEST_PROGRAM_VERSION, "Test program version", "Version du programme de test"},
    {PT_HDR_PRODUCT,              "Product", "Produit"},
    {PT_HDR_TARGET,               "Target machine", "Machine cible"},
    {PT_HDR_EXECUTION_DATE,       "Execution date", "Date d'exécution"},
    {PT_HDR_PREPROCESSOR_DATE,    "Preprocessor date", "Date du préprocesseur"},
    {PT_HDR_COMMAND_LINE,         "Command line", "Ligne de commande"},
    {PT_HDR_OPTIONS,              "Report options", "Options du rapport"},
    {PT_HDR_INCLUDED_FILES,       "Included files", "Fichiers inclus"},
    {PT_HDR_RESULT_FILE,          "Result file", "Fichier de résultats"},
    {PT_HDR_HEADER_COPY,          "Header line", "Ligne d'en-tête"},
    {PT_HDR_MODE,                 "Executions", "Exécutions"},
    {PT_MODE_TWO,                 "two, compared", "deux, comparées"},
    {PT_COVERAGE,                 "Coverage", "Couverture"},
    {PT_V_CORRECT,                "CORRECT", "CORRECT"},
    {PT_V_INCORRECT,              "INCORRECT", "INCORRECT"},
    {PT_V_EMPTY,                  "EMPTY", "VIDE"},
    {PT_V_ABORTED,                "NO RESULT", "SANS RÉSULTAT"},
    {PT_P_STOP,                   "The program stopped during its execution here (stop banner).", "Le programme s'est arrêté ici en cours d'exécution (bannière d'arrêt)."},
    {PT_P_STOP_BEFORE,            "The run stopped at this test, before its results: its initial values could not be evaluated, or the trace ends before it.", "L'exécution s'est arrêtée à ce test, avant ses résultats : ses valeurs initiales n'ont pas pu être évaluées, ou la trace s'arrête avant lui."},
    {PT_P_PROBLEM,                "Problem during the execution of the test: lines of its trace are missing.", "Problème lors de l'exécution du test : des lignes de sa trace manquent."},
    {PT_RUN_STOPPED,              "The program stopped during its execution (%1).", "Le programme s'est arrêté en cours d'exécution (%1)."},
    {PT_RUN_PROBLEM,              "Problem during the execution of a test (%1).", "Problème lors de l'exécution d'un test (%1)."},
    {PT_UNREADABLE,               "This result file could not be read to its end: %1", "Ce fichier de résultats n'a pas pu être lu jusqu'au bout : %1"},
    {PT_SERVICE_CUT,              "The result file ends inside this service.", "Le fichier de résultats s'arrête dans ce service."},
    {PT_FAMILY,                   "Family", "Famille"},
    {PT_DURATION,                 "Duration", "Durée"},
    {PT_NOT_MEASURED,             "not measured", "non mesurée"},
    {PT_CHECKS,                   "checks: %1 · incorrect: %2", "vérifications : %1 · incorrectes : %2"},
    {PT_COL_NAME,                 "Name", "Nom"},
    {PT_COL_INITIAL,              "Initial value", "Valeur initiale"},
    {PT_COL_EXPECTED,             "Expected value", "Valeur attendue"},
    {PT_COL_OBTAINED,             "Obtained value", "Valeur obtenue"},
    {PT_COL_EXEC1,                "Execution 1", "Exécution 1"},
    {PT_COL_EXEC2,                "Execution 2", "Exécution 2"},
    {PT_ELEMENT_BLOCK,            "Element block %1", "Bloc élément %1"},
    {PT_STUB_COUNT,               "Stub %1: number of calls", "Muet %1 : nombre d'appels"},
    {PT_STUB_CALL,                "Stub call %1: parameters", "Appel de muet %1 : paramètres"},
    {PT_TABLE,                    "Table %1", "Table %1"},
    {PT_TABLE_END,                "End of table %1", "Fin de la table %1"},
    {PT_ENVIRONMENT,              "Environment %1", "Environnement %1"},
    {PT_COMMENT,                  "Comment", "Commentaire"},
    {PT_REQUIREMENT,              "Requirement", "Exigence"},
    {PT_CHECKS_NOT_SHOWN,         "Check lines not shown (the page was written with --checks %1).", "Lignes de vérification non montrées (page écrite avec --checks %1)."},
    {PT_CORRECT_NOT_SHOWN,        "Correct check lines not shown (--checks incorrect): %1.", "Lignes de vérification correctes non montrées (--checks incorrect) : %1."},
    {PT_SERVICE_NOTES,            "Lines after the last test of the service", "Lignes après le dernier test du service"},
    {PT_NO_TEST,                  "No test.", "Aucun test."},
    {PT_NO_SCRIPT,                "The filter and the search need the page's script.", "Le filtre et la recherche demandent le script de la page."},
};

// Evaluated by the compiler in the assertion below, so it costs nothing at run time. It has to
// follow the table, whose values it reads.
constexpr bool rows_in_key_order() {
    // Compares each key with its position. If the rows of PT_TOTALS (1) and PT_OVERVIEW (3) were
    // swapped, index 1 would hold key 3 and the result would be false. A forgotten row is found
    // too: the rows after it move up by one and no longer match, and the zero-filled row at the
    // end has key 0 instead of PT_COUNT - 1. A row too many needs no test here, as the array's
    // fixed size already rejects it.
    for (int i = 0; i < PT_COUNT; ++i)
        if (kPageTexts[i].key != i) return false;
    return true;
}
// Stops the build when a key is added, moved or removed in the enumeration without the same change
// in the table. Without it, page_text would return the wording of another key, or a null pointer
// for a zero-filled row.
static_assert(rows_in_key_order(), "one row per page text, in key order");

}  // namespace

// Returns a pointer to a string literal, valid for the whole run and not to be freed. The key is
// an int, so the compiler does not limit it to the enumerators and the range has to be tested
// before the table is indexed.
const char* page_text(int key, int language) {
    // PT_COUNT is the number of rows, not a text, so it is refused together with negative and
    // larger values. The result is then an empty string rather than null, and callers can append
    // it without a test.
    if (key < 0 || key >= PT_COUNT) return "";
    // Indexing by key is correct because of the order assertion: PT_CORRECT is 6 and its row is
    // the seventh. With PAGE_FR it gives "Corrects", with PAGE_EN or any unknown language value
    // "Correct".
    return language == PAGE_FR ? kPageTexts[key].fr : kPageTexts[key].en;
}

}  // namespace vorne::viewer
