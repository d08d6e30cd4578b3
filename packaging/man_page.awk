# Keeps, of a manual page's source in English and in French, the lines of one
# language: those after a mark of that language (a line ".\" en" or ".\" fr")
# and those after ".\" all"; the marks, and the lines before the first, go.
# Usage: awk -v language=fr -f man_page.awk SOURCE > PAGE
/^\.\\" (en|fr|all)$/ {
    mark = substr($0, 5)
    keep = mark == "all" || mark == language
    next
}
keep { print }
