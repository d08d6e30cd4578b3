// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <string>
#include <vector>

#include "tests/support/process.h"

namespace eleves {

// An export of every kind of line end and accents in Windows-1252, and the
// student file made of it.
inline const std::string kExport =
    "id;numero;classe;profil;prenom;nom;naissance;mail;uai;login;code;date;\r\n"
    "U1;101;6A;Eleve;Zo\xe9;L\xe9vy;01/02/2012;z@x;0751;zoe.levy;AB12CD34;2024-09-01;latin\r\n"
    "U2;102;;Enseignant;Marc;Petit;;;0751;marc.petit;ZZ;2024-09-01;\n"
    "U3;103;5B;Eleve;Ana;Roy;;;0751;ana.roy;QQ;2024-09-01;\r";
inline const std::string kStudentFile =
    "101,6A,L\xe9vy,Zo\xe9,zoe.levy,AB12CD34,\r\n"
    "103,5B,Roy,Ana,ana.roy,QQ,\r\n"
    "1,TEST,TAVIRO,NALU,,,\r\n2,TEST,GRELK,BOVI,,,\r\n";

// Runs the tool with `arguments`, its standard input read from `inputPath`.
inline test::ProcessResult convertTool(const std::vector<std::string>& arguments,
                                       const std::string& inputPath = test::kNoInput)
{
    return test::runProcess(ELEVES_CONVERT_PATH, arguments, inputPath);
}

}  // namespace eleves
