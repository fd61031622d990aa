// The Qt headers the tests of the whole program parse: compiled once a build
// and shared by those tests.
#pragma once
#include <QtCore/QtCore>
#include <QtSql/QtSql>
#include <QtWidgets/QtWidgets>
#include <QtTest/QtTest>
