// The program's entry: the application, its two windows and the message loop.
#include "app/BuildInfo.h"
#include "app/Carbone.h"
#include "app/ProgramOptions.h"
#include "layout/FormDessin.h"

#include <cstdio>

int main(int argc, char** argv)
{
    // --help and --version need no window system.
    if (const auto answer = AnswerProgramOptions(std::vector<std::string>(argv + 1, argv + argc))) {
        std::fputs(answer->text.c_str(), stdout);
        return answer->status;
    }

    TApplication application;
    try {
        Application->Initialize(argc, argv);
        Application->SetDesktopFileName(kAppId);
        Application->LoadIcon(kIconResource);
        Application->CreateForm(CarboneForm);
        Application->CreateForm(FormDessin);
        Application->Run();
    } catch (const Exception& e) {
        Application->ShowException(&e);
    } catch (...) {
        const Exception e("");
        Application->ShowException(&e);
    }
    return 0;
}
