#!/usr/bin/env python3
"""Writes the training pages of Part 1 (pages 2 to 57): page texts (PageId,
.rtf), help-pane texts (PageId + 200, .rtf), status texts (PageId + 400,
.txt) and the four pop-up texts (300 + page number), into
resources/crix_part1/strings/. Pages 0 and 1 are written by make_pages.py.

The quiz pages (18, 24, 30, 34, 38, 43, 49, 52) have no page text: their
questions and answers live with the quiz sheets of the training window.

Run from anywhere: python3 scripts/content/training_pages.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from rtfgen import bullets, document, figure_document, heading, help_pane, para, subheading  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "resources", "crix_part1", "strings")

QUIZ_PAGES = {18, 24, 30, 34, 38, 43, 49, 52}

# page number -> (blocks, figure or None, help text, status text)
# figure: (layout, caption paragraphs); the picture is FIG01 + page number.
PAGES = {}
HELP = {}
STATUS = {}
POPUPS = {}


def page(no, blocks, figure=None, help_text="", status=""):
    assert no not in PAGES and no not in QUIZ_PAGES, no
    PAGES[no] = (blocks, figure)
    HELP[no] = help_text
    STATUS[no] = status


def quiz_page(no, help_text, status):
    assert no in QUIZ_PAGES
    HELP[no] = help_text
    STATUS[no] = status


# How CRIX Works ---------------------------------------------------------------

page(2, [
    heading("How CRIX Works"),
    para("CRIX is built on a simple idea: you know your organization best, and CRIX knows what an "
         "incident management plan must contain. CRIX asks the questions, you answer them, and CRIX "
         "turns your answers into a written plan."),
    para("The pages of this section explain why planning for incidents matters, what CRIX does for "
         "you, and where to find help while you work. The tutorial that follows teaches the ideas "
         "behind the plan, so that the questions of Part 2 make sense when you meet them."),
    para("You do not need to be an expert, and you do not need to finish in one sitting: CRIX keeps "
         "everything you enter, and you can come back to any page at any time."),
], (1, ["You answer questions about your organization in Part 2. CRIX keeps the answers in its plan "
        "database.",
        "Part 3 writes the plan from the database. When something changes, you correct the records "
        "and generate the plan again."]),
    "**How CRIX Works.** Read on to learn why planning matters and what CRIX will do for you.",
    "How CRIX turns your answers into an incident management plan.")

page(3, [
    heading("Incidents Happen to Every Organization"),
    para("An incident is anything that stops or threatens the normal work of your organization. Most "
         "are small and short; a few grow into emergencies that close a business for weeks."),
    bullets([
        "**Fire, flood and storm** damage premises, stock and equipment.",
        "**Power, water or telephone cuts** stop work even when the building is untouched.",
        "**Computer failures and cyber attacks**, such as ransomware, lock you out of your data.",
        "**Loss of a key supplier or customer** cuts off what you need or what you earn.",
        "**Illness or loss of key people**, from one absence to an epidemic, leaves work undone.",
        "**Theft, vandalism or a police cordon** can keep you out of your own premises.",
    ]),
    para("Small organizations are hit as often as large ones, but they have fewer people, less money "
         "and fewer premises to fall back on. That is why a little planning goes further for them."),
], (0, ["Incidents come from many directions. Some destroy things, others only stop you reaching them: "
        "a locked-out building, a dead server or an absent manager can halt work just as surely as a fire."]),
    "Think about which of these incidents could happen to your organization. You will list your own "
    "risks later in the tutorial.",
    "The kinds of incidents every organization should prepare for.")

page(4, [
    heading("What an Incident Costs"),
    para("When work stops, the costs begin at once and grow the longer the interruption lasts:"),
    bullets([
        "**Lost income**: orders cannot be taken, goods cannot be delivered, services cannot be given.",
        "**Extra costs**: overtime, hired equipment, temporary premises, emergency repairs.",
        "**Fines and penalties**: missed legal deadlines and broken contracts have a price.",
        "**Lost customers**: people who cannot reach you go to a competitor, and some never come back.",
        "**Damaged reputation** and, worst of all, harm to staff or visitors.",
    ]),
    para("An hour without the telephone may hardly matter; a week without premises can end a small "
         "business. Many organizations that stay closed for a long time after a disaster never reopen. "
         "The aim of incident management is to keep every interruption short enough to survive."),
], (1, ["The impact of an interruption grows with time. Somewhere on that curve it crosses the line "
        "beyond which the harm is no longer acceptable.",
        "Planning moves your recovery to the left of that line."]),
    "The costs on this page are the impacts you will weigh for each business function in Part 2.",
    "What an interruption costs and why the time it lasts matters most.")

page(5, [
    heading("Response, Continuity and Recovery"),
    para("Three kinds of work follow an incident. They overlap in time, but they are not the same thing, "
         "and a good plan covers all three:"),
    bullets([
        "**Emergency response** protects life first, then property: evacuating, calling the emergency "
        "services, accounting for everyone, making the site safe.",
        "**Business continuity** keeps your most important activities going at an acceptable level, "
        "agreed in advance, while the disruption lasts: perhaps reduced, perhaps somewhere else.",
        "**Disaster recovery** restores your computers, systems and data so that normal work can resume.",
    ]),
    para("Larger organizations write a separate plan for each. A small organization is usually best "
         "served by one incident management plan with a section for each, which is what CRIX writes. "
         "[[Read about the different types of plans.|plans]]"),
], (0, ["Emergency response starts at once and lasts minutes or hours. Continuity arrangements carry the "
        "most important work through the days that follow, while disaster recovery brings the systems back."]),
    "Click the link on the page to read about the types of plans. Close the window to return here.",
    "Emergency response, business continuity and disaster recovery: three parts of one plan.")

POPUPS[5] = document(1, [
    heading("Types of Plans"),
    para("The names below are often used loosely, as if they meant the same thing. They do not: each "
         "plan has its own purpose."),
    bullets([
        "**Business continuity plan**: how the organization responds to a disruption, keeps its "
        "prioritized activities going, and resumes and restores the rest.",
        "**Disaster recovery plan**: how information systems are recovered, often at an alternate "
        "facility, after a major disruption.",
        "**IT contingency plan**: how one system is assessed and recovered after a disruption.",
        "**Crisis communications plan**: who tells staff, customers, suppliers and the public what, "
        "and when.",
        "**Cyber incident response plan**: how a malicious attack is detected, contained and cleaned up.",
        "**Occupant emergency plan**: how people and property are protected when the building is "
        "threatened, for example by fire.",
    ]),
    para("Public bodies also keep continuity of operations plans, which sustain their essential "
         "functions for up to 30 days. Your CRIX plan brings the parts a small organization needs "
         "into one document."),
])

page(6, [
    heading("What a Plan Gives You"),
    para("An incident management plan is a short document that says, in advance, who does what, whom "
         "to call and what to restore first. With it:"),
    bullets([
        "people know what to do in the first hour, when clear thinking is hardest;",
        "staff and visitors are kept safe, and everyone is accounted for;",
        "the interruption is shorter and costs less, because decisions are already made;",
        "customers and suppliers hear from you first, and stay with you;",
        "insurers, banks, large customers and regulators, who increasingly ask for a continuity plan, "
        "see that you are prepared;",
        "insurance claims are easier, because records and contact details are at hand.",
    ]),
    para("Writing the plan also shows you weak points you can fix now, before anything happens."),
], (1, ["Without a plan, output falls further and recovers slowly. With one, the drop is smaller "
        "and normal work returns sooner."]),
    "A plan pays for itself the first time something goes wrong, and often long before.",
    "The benefits of having an incident management plan.")

page(7, [
    heading("Who Should Be Involved"),
    para("Planning is not a job for one person working alone, but it does not need a committee either."),
    bullets([
        "**Top management**, the owner, partners or managing director, must approve the plan, give it "
        "time and money, and take the decisions only they can take, such as how long the business can "
        "afford to be closed.",
        "**A coordinator**, probably you, leads the work, gathers the information and keeps the plan up "
        "to date.",
        "**The people who do the work** know what each activity really needs: which records, which "
        "programs, which suppliers, which skills. Ask them.",
        "**Outside helpers**, your IT provider, bookkeeper or landlord, can fill in the details you lack.",
    ]),
    para("For a small organization the first version of the plan is a few days of work, spread over a "
         "few weeks."),
], None,
    "Make a note of the people you will ask for information while you work through Part 2.",
    "The people who take part in incident planning.")

page(8, [
    heading("A Plan to Fit Your Size"),
    para("A useful plan for a small organization is short and practical. It is read in a hurry, "
         "perhaps by torchlight, so it must say clearly what to do."),
    bullets([
        "**Concentrate on what matters most.** Not every activity needs a recovery plan; the ones that "
        "would hurt most if they stopped do.",
        "**Use what you already have**: staff who can work from home, a second office, a friendly "
        "business nearby, copies of your data.",
        "**Start now, improve later.** A simple plan that exists beats a perfect plan that is never "
        "finished.",
    ]),
    para("Planning is a cycle, not a project: the plan is tested, used and improved, again and again. "
         "The tutorial explains each step of that cycle."),
], None,
    "CRIX keeps the plan in proportion: it asks only for what a small or medium-sized organization needs.",
    "How to keep the plan in proportion to your organization.")

page(9, [
    heading("What Does CRIX Do?"),
    para("CRIX does the structuring and the writing, so that you can concentrate on the facts."),
    bullets([
        "It **teaches** the basics of incident management, here in Part 1.",
        "It **asks** about your organization page by page in Part 2: your people, your business "
        "functions and how critical each is, your customers, suppliers, records and technology.",
        "It **checks** what you enter and tells you when something important is missing.",
        "It **ranks** your business functions, so that the plan restores the most critical first.",
        "It **writes** the plan in Part 3 as a set of reports, ready to print and share.",
    ]),
    para("Everything you enter is kept in one plan database on your computer. When your organization "
         "changes, you correct the records and generate the plan again in minutes."),
], (1, ["CRIX asks, checks and ranks; you answer; the plan is written from the answers."]),
    "CRIX keeps all your information in its plan database. Back it up with the tools in Part T.",
    "What CRIX does for you.")

page(10, [
    heading("What You Have at the End"),
    para("Part 3 generates your incident management plan as 28 reports in five groups:"),
    bullets([
        "**Introduction and Startup**: the cover page, contents and the activation contact list.",
        "**Policy Statements**: what the plan covers and who is responsible for it.",
        "**Recovery Procedures**: what to do, in order of criticality, when an incident strikes.",
        "**Regular Procedures**: the routine tasks that keep you ready, such as backups and plan reviews.",
        "**Information Sheets**: the details of your staff, customers, vendors, records and technology.",
    ]),
    para("A gap analysis lists what is still missing. Reports can be saved as PDF, Word, Excel, text or "
         "HTML files, and the PDF reports can be merged into one numbered document."),
], (0, ["Your plan is a set of reports. Print it, give a copy to each member of your incident "
        "management team, and keep one away from your premises."]),
    "The reports are written from what you enter in Part 2; the more complete your records, the better "
    "the plan.",
    "The reports that make up your plan.")

page(11, [
    heading("Any Questions?"),
    para("Help is never more than a key away while you use CRIX:"),
    bullets([
        "**The help pane** at the bottom of each page gives tips for that page.",
        "**The status line** below the navigation tree describes the control under the mouse.",
        "**Tool tips** name each button when you rest the mouse on it.",
        "**F1** opens the help topic of the page or control you are working in.",
        "**The glossary** in Part A explains the terms of incident management.",
    ]),
    para("Messages from CRIX always say what happened and what to do; most have a **Help** button that "
         "explains more."),
], (1, ["Four kinds of help on every page: the help pane, the status line, tool tips and the F1 help topics."]),
    "Press F1 now to see the help topic of this page.",
    "Where to find help while you work with CRIX.")

page(12, [
    heading("When Something Goes Wrong"),
    para("If CRIX meets an error it cannot handle, it says so, records the details in its error log "
         "and carries on. Nothing you have saved is lost."),
    bullets([
        "**Try again.** Many errors come from a file in use or a folder that has moved.",
        "**Check the file locations** in Part T if CRIX cannot find its database, reports or narration "
        "files.",
        "**Back up your database** regularly with the tools in Part T, so that a damaged disk or a "
        "mistake never costs you your work.",
    ]),
    para("For technical support, write to [[%CONTACT_EMAIL%|%CONTACT_EMAIL%]] and attach the file "
         "errorlog.txt from the logs folder of CRIX."),
], None,
    "Click the e-mail address on the page to write to technical support.",
    "What to do when CRIX reports an error.")

# Incident Management Tutorial -------------------------------------------------------

page(13, [
    heading("Incident Management Tutorial"),
    para("The tutorial teaches incident management in five topics, each a few pages long:"),
    bullets([
        "**Incident Management Basics**: incidents, the stages of a response, the planning cycle, "
        "business impact analysis, recovery objectives and risks.",
        "**Key Elements**: roles and teams, activating the plan, communication, data and IT, "
        "suppliers, the emergency pack and the return to normal.",
        "**Response Options**: recovery strategies, alternate sites and workarounds.",
        "**Required Knowledge**: the facts about your organization that the plan needs.",
        "**Action Plans**: closing the gaps, and testing and maintaining the plan.",
    ]),
    para("Eight short tests check what you have learned. They are for you alone: nothing is scored or "
         "stored."),
], (0, ["Five topics, eight tests. Take them in order, or choose a topic in the tree."]),
    "Choose a topic in the tree, or click the Next Page button to start with the basics.",
    "The five topics of the incident management tutorial.")

page(14, [
    heading("What Is an Incident?"),
    para("Incident management has its own words. These are the ones you will meet most often:"),
    bullets([
        "**Disruption**: an unplanned break in the normal delivery of your products or services.",
        "**Incident**: an event that is, or could become, a disruption, a loss, an emergency or a crisis.",
        "**Emergency**: a sudden, urgent and usually unexpected event that needs immediate action.",
        "**Crisis**: a highly uncertain situation that threatens your core activities or reputation "
        "and needs urgent decisions from the top.",
        "**Disaster**: a sudden calamity that stops critical functions for a period of time.",
    ]),
    para("Every disaster starts as an incident. Managing incidents well, from the first minute, keeps "
         "most of them small."),
], (1, ["An incident handled quickly stays small. Left alone, it can grow into an emergency, a crisis "
        "or a disaster."]),
    "The glossary in Part A explains these and many other terms.",
    "The words of incident management: incident, emergency, crisis and disaster.")

page(15, [
    heading("The Stages of Incident Management"),
    para("After an incident, the work moves through four stages:"),
    bullets([
        "**Respond.** Protect life first: evacuate, call the emergency services, account for everyone. "
        "Then contain the damage and assess what has happened.",
        "**Resume.** Restart the most urgent activities, perhaps at a reduced level or in another place.",
        "**Recover.** Bring the other activities back, and the urgent ones up to their normal level.",
        "**Restore.** Return to normal conditions, at your own premises or a new permanent home, and "
        "stand the plan down.",
    ]),
    para("Resuming is not the same as recovering: a shop trading from a market stall has resumed; it has "
         "recovered when it is back in a proper shop."),
], (1, ["The four stages overlap. Life safety always comes first; the most critical activities resume "
        "next; everything else follows in order of priority."]),
    "Your plan will have procedures for each stage: response, resumption, recovery and restoration.",
    "The four stages of incident management: respond, resume, recover and restore.")

page(16, [
    heading("Start with a Policy"),
    para("Every plan rests on a short policy statement, approved and signed by top management. It "
         "gives the plan its authority and answers five questions:"),
    bullets([
        "**Why** does the organization plan for incidents?",
        "**What** is covered: which sites, activities, products and services?",
        "**Who** is responsible: who leads the planning, who may activate the plan, who is on the team?",
        "**Which resources** are given to it: time, money and people?",
        "**When** is the plan reviewed: at least once a year, and after every major change?",
    ]),
    para("CRIX includes a policy statement among the reports of your plan. Read it with your management, "
         "adjust it if you need to, and have it signed."),
], None,
    "The policy statement is one of the Policy Statements reports that Part 3 generates.",
    "The policy statement that gives the plan its authority.")

page(17, [
    heading("The Planning Cycle"),
    para("Incident management planning is a cycle that repeats, not a project that ends:"),
    bullets([
        "**Policy and scope**: management sets the rules and the boundaries.",
        "**Business impact analysis**: what matters most and how quickly it must be back.",
        "**Risk assessment**: what could go wrong, how likely it is and what it would do.",
        "**Strategies**: how each critical activity will be kept going or brought back.",
        "**The plan**: the procedures, contacts and information, written down.",
        "**Testing, training and exercises**: proving the plan works and that people know it.",
        "**Maintenance**: keeping the plan up to date, then starting round again.",
    ]),
    para("[[Read more about each step of the cycle.|cycle]]"),
], (0, ["Each turn of the cycle makes the plan better. A change in the organization, a test or a real "
        "incident starts the next turn."]),
    "Click the link on the page for more about each step. CRIX covers every step of the cycle.",
    "The planning cycle: from policy to maintenance, and round again.")

POPUPS[17] = document(1, [
    heading("The Steps of the Planning Cycle"),
    bullets([
        "**Policy and scope.** Top management approves a policy that sets out what the plan covers, who "
        "is responsible and how often it is reviewed.",
        "**Business impact analysis.** For each business function you find out what an interruption "
        "would cost over time, how long it could stop before the harm becomes unacceptable, and what it "
        "needs to run. This sets your priorities.",
        "**Risk assessment.** You list the hazards that could stop your prioritized activities, judge "
        "their likelihood and impact, and decide how to treat each one.",
        "**Strategies.** You choose how each critical activity will continue or recover within its "
        "recovery time: another site, working from home, a second supplier, a manual workaround.",
        "**The plan.** You write down who does what, whom to call, and the steps to follow.",
        "**Testing, training and exercises.** You check that the plan works and that people know their "
        "parts, and fix what the test shows.",
        "**Maintenance.** You review the plan at least once a year and after every change, test or "
        "incident.",
    ]),
])

quiz_page(18, "Tick the three right answers and click **Submit Answer** (Ctrl+S). **Reset** (Ctrl+Z) "
              "clears your ticks.",
          "Test 1: the planning cycle.")

page(19, [
    heading("Business Impact Analysis"),
    para("A business impact analysis (BIA) finds out which of your activities matter most. For each "
         "business function it asks:"),
    bullets([
        "What would happen if it stopped, and how would the **impact grow over time**: after an hour, a "
        "day, a week?",
        "What **kind of impact**: lost income, extra costs, fines and penalties, lost customers, damage "
        "to your reputation?",
        "When is the **worst time** for it to stop: month end, the busy season, a tax deadline?",
        "At what point does the impact become **unacceptable**?",
        "What **resources** does it need: people, information, premises, equipment, IT, suppliers, "
        "money? On which other activities does it **depend**?",
    ]),
    para("The answers give each function a priority. Do the BIA before you choose any strategy, and do it "
         "with the people who know the work. In CRIX, the criticality analysis of Part 2 is your BIA."),
], (1, ["A BIA looks at each function over time. The point where the impact turns from tolerable to "
        "unacceptable decides how quickly the function must be back."]),
    "You will carry out your business impact analysis in Part 2, on the Business Functions Review and "
    "Criticality Analysis pages.",
    "Business impact analysis: finding out what matters most.")

page(20, [
    heading("Recovery Objectives"),
    para("The business impact analysis gives each critical function a set of time limits:"),
    bullets([
        "**Maximum tolerable downtime (MTD)**: the longest the function can be interrupted before the harm "
        "is unacceptable. It is a business decision, taken by management.",
        "**Recovery time objective (RTO)**: the time allowed to get the function and its systems running "
        "again. It must be shorter than the MTD.",
        "**Work recovery time (WRT)**: the time needed after that to check the data and clear the backlog. "
        "RTO plus WRT must fit within the MTD.",
        "**Recovery point objective (RPO)**: how much data, measured in time, you can afford to lose. It "
        "decides how often you back up: with a nightly backup you may lose a day's work.",
        "**Minimum business continuity objective**: the lowest level of output you can accept during "
        "the disruption, for example half of the usual orders.",
    ]),
], (0, ["The RPO looks back from the incident to the last good copy of the data. The RTO and the work "
        "recovery time look forward, and together must fit within the maximum tolerable downtime."]),
    "In Part 2 you set the recovery time of each critical function on the Criticality Analysis page.",
    "Recovery objectives: MTD, RTO, RPO and work recovery time.")

page(21, [
    heading("Ranking the Impact"),
    para("To compare functions fairly, judge every one of them on the same ordered scale. A simple "
         "four-level scale, from the worst to the mildest, is:"),
    bullets([
        "**1** The business could **cease or nearly cease operations**.",
        "**2** A **major inconvenience** with accompanying **financial losses**.",
        "**3** An inconvenience with **minimal financial losses**.",
        "**4** Just a **minor inconvenience**.",
    ]),
    para("Apply the scale at several points in time, from less than an hour to more than a week, because "
         "a function that is a minor inconvenience for a day may threaten the business after a week."),
    para("In Part 2 you give each critical function a recovery window and an impact level; CRIX combines "
         "the two to rank the functions."),
], (1, ["The same scale for every function, at every point in time, makes the ranking consistent. "
        "Level 1 is the most critical."]),
    "Keep this scale in mind: Test 6 asks you to rank four functions with it.",
    "Ranking business functions by the impact of an interruption.")

page(22, [
    heading("Assessing Risks"),
    para("A risk assessment looks at the hazards that could stop your prioritized activities: fire, "
         "flood, power loss, equipment failure, cyber attack, the loss of a supplier or a key person."),
    para("For each hazard, judge how **likely** it is and how great its **impact** would be. Likelihood "
         "times impact gives the risk, and the highest risks are treated first, in one of four ways:"),
    bullets([
        "**Terminate**: stop the activity that creates the risk.",
        "**Treat**: reduce it with preventive controls, such as alarms, backups, surge protection or a "
        "second supplier.",
        "**Transfer**: share it, for example through insurance or a contract.",
        "**Tolerate**: accept it knowingly, when treating it would cost more than it saves.",
    ]),
    para("Repeat the assessment whenever something changes: new premises, new systems, new suppliers."),
], (0, ["Hazards in the top right corner, likely and serious, need action first. Those in the bottom "
        "left may simply be tolerated."]),
    "Note the hazards you think of; the Industry Issues page of Part 2 is a good place to record them.",
    "Risk assessment: likelihood, impact and the four ways to treat a risk.")

page(23, [
    heading("Everyone Has a Part to Play"),
    para("A plan that only its author knows is of little use. Every employee should know:"),
    bullets([
        "that the organization has an incident management policy, and what it says;",
        "what to do in an emergency: how to leave the building and where to assemble;",
        "what their own role is during a disruption, and whom they report to;",
        "how they will be contacted, and how to reach their manager out of hours;",
        "where the plan is kept, on site and off site.",
    ]),
    para("Cover the plan when new staff join, brief everyone once a year, and ask staff to keep their "
         "contact details up to date."),
], None,
    "Awareness costs little: a short briefing and a notice on the staff board go a long way.",
    "Making sure every employee knows the plan and their part in it.")

quiz_page(24, "Choose one answer and click **Submit Answer** (Ctrl+S). Up and Down move between the "
              "answers.",
          "Test 2: recovery objectives.")

# Key Elements ---------------------------------------------------------------

page(25, [
    heading("The Key Elements of a Plan"),
    para("Whatever its size, an incident management plan holds the same key elements:"),
    bullets([
        "its **purpose and scope**, and the **criteria for activating** it;",
        "the **roles and contact details** of the people who carry it out, with their alternates;",
        "the **priorities**: the critical business functions and their recovery objectives;",
        "the **procedures** for response, resumption, recovery and restoration;",
        "the **resources** each critical function needs: people, premises, information, IT, suppliers;",
        "how to **communicate** with staff, customers, suppliers and the public;",
        "the **supporting information**: contact lists, records, systems, backups, sites;",
        "how the plan is **tested and maintained**.",
    ]),
], (1, ["A plan draws these elements together around the critical business functions."]),
    "Each element appears in the reports that Part 3 writes from your records.",
    "The key elements every incident management plan contains.")

page(26, [
    heading("Roles, Teams and Succession"),
    para("In an incident, people need to know at once who is in charge and who does what."),
    bullets([
        "**The incident management team** leads the response. In a small organization it may be two or "
        "three people: a leader, someone for people and premises, someone for IT and records.",
        "**Every role has a named holder and an alternate**, so that the plan works when someone is on "
        "holiday, ill or caught up in the incident.",
        "**An order of succession** says who takes over a role when its holder is unavailable.",
        "**Delegation of authority** gives named people the right to take certain decisions in an "
        "emergency, such as spending money or closing a site.",
    ]),
    para("[[Read more about succession and delegation.|succession]]"),
], (0, ["Each member of the team has an alternate. If the leader cannot be reached, the order of "
        "succession says who leads instead."]),
    "In Part 2 you name your key manager and your incident management personnel.",
    "The incident management team, alternates, succession and delegation of authority.")

POPUPS[26] = document(1, [
    heading("Succession and Delegation of Authority"),
    para("**Order of succession.** For each key role, write down who takes over, and in what order, when "
         "the holder cannot act. For example: if the managing director cannot be reached, the office "
         "manager leads; if neither can, the senior supervisor does. Tell the people on the list, and "
         "give them what they need to act: contact lists, keys, passwords held securely, a copy of the "
         "plan."),
    para("**Delegation of authority.** In an emergency there is no time to ask permission. Decide in "
         "advance which decisions named people may take on their own, and up to what limit: spending "
         "money, hiring equipment, moving staff to another site, speaking to the media. Write the limits "
         "down and have management approve them."),
    para("Review both lists whenever people join, leave or change roles."),
])

page(27, [
    heading("Activating the Plan"),
    para("The plan says when it comes into force and who may activate it:"),
    bullets([
        "**Criteria**: clear triggers, such as the premises being unusable, a critical system down for "
        "longer than its recovery time, or the loss of a key person.",
        "**Who may activate**: named people, each with an alternate.",
        "**Life safety first**: evacuate, call the emergency services, and account for everyone at the "
        "assembly area.",
        "**Damage assessment**: find out quickly what has been lost and what still works, to choose the "
        "right recovery actions.",
        "**The call tree**: each person called calls the next few, so that everyone is reached fast.",
        "**The emergency log**: record every decision and action, with the time and who took it.",
    ]),
], (1, ["In a call tree the leader calls two or three people, and each of them calls two or three more. "
        "Nobody has to make every call."]),
    "The activation contact list in your plan is built from the key personnel you enter in Part 2.",
    "When and how the plan is activated: criteria, call tree and emergency log.")

page(28, [
    heading("Communicating in an Incident"),
    para("Bad news travels fast. Make sure the people who depend on you hear it from you first, in this "
         "order:"),
    bullets([
        "**Staff**: what has happened, whether and where to come to work.",
        "**Customers and suppliers**: what it means for them, and when you expect to be back.",
        "**Insurers, banks and other partners** who need to know.",
        "**The media and the public**, through one spokesperson only.",
    ]),
    para("Keep the numbers of the emergency services at hand, prepare short message templates in advance, "
         "and plan a second channel: if your telephones or e-mail are down, use mobile phones, text "
         "messages or a web page."),
], (0, ["Tell your own people first and the media last. One spokesperson speaks for the organization."]),
    "Your key customers and key vendors from Part 2 appear in the plan's contact lists.",
    "Whom to tell, in which order, and how, when an incident strikes.")

page(29, [
    heading("Protecting Data and IT"),
    para("Most organizations cannot work without their computers and data. Protect them with backups:"),
    bullets([
        "**Full backup**: a complete copy; the simplest to restore.",
        "**Incremental backup**: only what changed since the last backup of any kind; quick to make, but a "
        "restore needs the full backup and every incremental since.",
        "**Differential backup**: what changed since the last full backup; a restore needs the full backup "
        "and the latest differential.",
    ]),
    para("Keep at least one copy away from your premises and out of reach of an attack, **test a "
         "restore** every month, and protect your vital records, paper and electronic. The IT part of the "
         "plan restores hardware, programs and data in order of priority, within each recovery time "
         "objective."),
], (1, ["Incremental copies are small but all are needed for a restore; a differential grows each day "
        "but only the latest one is needed."]),
    "You will describe your backups on the Backups page of Part 2.",
    "Full, incremental and differential backups, and keeping copies off site.")

quiz_page(30, "Choose one answer and click **Submit Answer** (Ctrl+S). Up and Down move between the "
              "answers.",
          "Test 3: communicating in an incident.")

page(31, [
    heading("Suppliers and Outsourced Services"),
    para("Your organization depends on others: suppliers of goods, IT support, cloud services, payroll, "
         "telephone and Internet providers, utilities. Their incident is your incident."),
    bullets([
        "**List your dependencies**: which critical functions rely on which supplier or service.",
        "**Ask about their continuity**: does the supplier have a plan of its own, and how quickly can it "
        "recover?",
        "**Check your contracts**: service levels, recovery times and what happens if they fail.",
        "**Find alternates in advance** for every supplier you could not do without.",
    ]),
    para("[[Questions to ask a key supplier.|supplier]]"),
], (0, ["A single supplier behind a critical function is a single point of failure. An alternate, "
        "found in advance, removes it."]),
    "Click the link on the page for questions to ask your key suppliers.",
    "Dependencies on suppliers and outsourced services.")

POPUPS[31] = document(1, [
    heading("Questions to Ask a Key Supplier"),
    bullets([
        "Do you have a business continuity plan, and when was it last tested?",
        "How quickly could you resume supplying us after a fire, flood or system failure at your site?",
        "Do you depend on a single site, a single supplier or a single person for what you supply to us?",
        "How will you tell us about a disruption, and who is our contact out of hours?",
        "Where are our data kept, how are they backed up, and how quickly can they be restored?",
        "What does our contract say about service levels, recovery times and compensation?",
    ]),
    para("Keep the answers with your vendor records in Part 2, and look for an alternate supplier where the "
         "answers do not meet your recovery times."),
])

page(32, [
    heading("Command Centre and Emergency Pack"),
    para("Decide in advance where people gather and where the response is run from:"),
    bullets([
        "**The assembly area** is where everyone gathers after an evacuation, a safe distance from the "
        "building.",
        "**The command centre** is where the incident management team works: usually a room at the "
        "emergency operating site you move to (the emergency operations center of your plan's Activation "
        "Steps), otherwise a manager's home or an agreed telephone or video meeting.",
    ]),
    para("Keep an **emergency pack** (a \"battle box\") on site and a second one off site. It holds what "
         "the team needs in the first hours: a copy of the plan and contact lists, keys, passwords held "
         "securely, backup copies of vital records and data, insurance details, a torch, a first-aid kit, "
         "phone chargers and stationery. Check it every quarter."),
    para("Start an **emergency log** at once, and record every decision and action in it."),
], (1, ["An emergency pack: the plan, the contacts, copies of vital records and data, and the basic "
        "supplies to work for the first hours."]),
    "Make a list of what your emergency pack should hold and who keeps it.",
    "The assembly area, the command centre and the emergency pack.")

page(33, [
    heading("Returning to Normal"),
    para("The plan does not end when the urgent work has restarted. It also says how to get back to "
         "normal:"),
    bullets([
        "**Resumption**: the critical activities restart, perhaps reduced or elsewhere.",
        "**Recovery**: all activities return to their normal level.",
        "**Restoration**: work moves back to the repaired premises, or to a new permanent home, once it "
        "is safe, the systems have been tested and the data checked.",
        "**Stand-down**: the team tells everyone that the plan is no longer in force, closes the emergency "
        "log and returns borrowed equipment and sites.",
    ]),
    para("Finally, review what happened: what worked, what did not, and what the plan should say next "
         "time."),
], (0, ["The way back has its own steps. A review at the end turns the experience into a better plan."]),
    "Your recovery procedures in Part 3 include restoration and stand-down steps.",
    "Resumption, recovery, restoration and stand-down.")

quiz_page(34, "Choose one answer and click **Submit Answer** (Ctrl+S). Up and Down move between the "
              "answers.",
          "Test 4: the emergency pack.")

# Response Options ---------------------------------------------------------------

page(35, [
    heading("Choosing Recovery Strategies"),
    para("A recovery strategy says how a critical function will keep going, or come back, within its "
         "recovery time. Look at each resource it needs:"),
    bullets([
        "**People**: cross-train staff, use agency staff, let people work from home.",
        "**Premises**: another site of your own, an alternate site, a reciprocal agreement.",
        "**Information and IT**: backups, spare equipment, cloud services, a recovery contract.",
        "**Suppliers**: alternate suppliers, extra stock of critical items.",
        "**Processes**: manual workarounds until the systems are back.",
    ]),
    para("Weigh the cost of each option against the risk and the recovery time it achieves. Doing nothing "
         "is a choice too, but only where the function can wait. Whatever you choose must meet the "
         "function's recovery time objective."),
], (1, ["For each critical function: which resources does it need, and how will each be replaced within "
        "the recovery time?"]),
    "Your emergency operating sites and alternate suppliers are recorded in Part 2.",
    "How to choose a recovery strategy for each critical function.")

page(36, [
    heading("Alternate Sites"),
    para("If your premises cannot be used, work moves somewhere else. The choices range from cheap and "
         "slow to costly and fast:"),
    bullets([
        "**Cold site**: space with power and heating, but no computers; weeks to set up.",
        "**Warm site**: space partly equipped with computers and telephones; days to set up.",
        "**Hot site**: fully equipped, with hardware and software ready; hours to take over.",
        "**Mirrored site**: a second site with the data copied in real time; almost no interruption.",
        "**Mobile site**: a transportable unit fitted with computers and telephones.",
        "**Reciprocal agreement**: two organizations agree to house each other in an emergency.",
    ]),
    para("For many small organizations, working from home or from another branch, with data held in the "
         "cloud, is the most practical alternate site."),
], (0, ["The faster a site can take over, the more it costs. Choose the cheapest site that still meets "
        "your recovery times."]),
    "Describe your alternate sites on the Emergency Operating Sites page of Part 2.",
    "Cold, warm, hot, mirrored and mobile sites, and reciprocal agreements.")

page(37, [
    heading("Workarounds, Alternates and Prevention"),
    para("Not every strategy needs a second site. Simple measures often do as much:"),
    bullets([
        "**Manual workarounds**: paper order forms, a printed price list, a card payment terminal that "
        "works offline, so that work goes on while the systems are down.",
        "**Alternate suppliers**, agreed in advance, for anything a critical function cannot do without.",
        "**Cross-training**, so that more than one person can do each critical task.",
        "**Preventive controls** that make incidents less likely or less harmful: fire and intruder alarms, "
        "an uninterruptible power supply, surge protection, antivirus software, regular maintenance.",
    ]),
    para("Write each workaround down, with what it needs and who does it, and try it out before you need it."),
], None,
    "Workarounds you write down here become part of your recovery procedures.",
    "Manual workarounds, alternate suppliers, cross-training and preventive controls.")

quiz_page(38, "Choose one answer and click **Submit Answer** (Ctrl+S). Up and Down move between the "
              "answers.",
          "Test 5: alternate sites.")

# Required Knowledge -------------------------------------------------------------

page(39, [
    heading("What You Need to Know"),
    para("The plan is only as good as the facts it is built on. Part 2 collects them in four sections:"),
    bullets([
        "**Business Description**: your industry and sector, address and contact numbers.",
        "**Size and Complexity**: your employees, key personnel, incident management team, technology "
        "providers, emergency services and emergency operating sites.",
        "**Business Function Analysis**: your business functions and their criticality, industry issues, "
        "key customers, key vendors and critical records.",
        "**Technology and Tools**: software, network equipment, workstations, outsourced and Internet "
        "resources, communications technology and backups.",
    ]),
    para("The next pages explain what each part of the analysis asks, and why the plan needs it."),
], (1, ["The four sections of the guided analysis, and the facts each one collects."]),
    "The last page of Part 1 lists everything to gather before you start Part 2.",
    "The facts about your organization that the plan needs.")

page(40, [
    heading("Your People"),
    para("People are the most important resource in any incident. Part 2 asks for:"),
    bullets([
        "**Key personnel**: everyone the plan relies on, with business, home and mobile telephone "
        "numbers, e-mail addresses and home addresses, and the business functions each one supports.",
        "**The key manager**: your top executive, who approves the plan and leads in a crisis.",
        "**Incident management personnel**: who is responsible for the plan, and who supports them.",
    ]),
    para("Home and mobile numbers matter most: incidents rarely happen in office hours. Ask each person's "
         "permission, keep the details confidential, and update them whenever they change."),
], (0, ["The key manager, the incident management team and the key personnel they call."]),
    "You will enter your people on the Key Personnel, Key Manager and Key Incident Management Personnel "
    "pages of Part 2.",
    "Key personnel, the key manager and the incident management team.")

page(41, [
    heading("Help from Outside"),
    para("In an incident you will need help from outside, fast. Part 2 collects the details in advance:"),
    bullets([
        "**Key technology providers**: your IT support, telephone and Internet providers, with contact "
        "names, numbers and account or contract numbers.",
        "**Emergency services**: police, fire and ambulance, the nearest hospital, the gas, electricity "
        "and water companies, and the local authority.",
        "**Emergency operating sites**: the places where you could work if your premises were unusable, "
        "with their contacts and how many workstations and servers each can take.",
    ]),
    para("Check each number once: a wrong number found during an incident costs time you do not have."),
], None,
    "These details go into the contact lists of your plan.",
    "Technology providers, emergency services and emergency operating sites.")

page(42, [
    heading("Business Functions and Criticality"),
    para("At the heart of the analysis are your business functions: the things your organization does, "
         "such as taking orders, paying staff, delivering goods or answering customers."),
    bullets([
        "**Review the functions**: CRIX offers a catalogue of common functions by category; tick the "
        "ones you perform, add your own, and mark those that are critical.",
        "**Assess each critical function**: choose how quickly it must be back, from less than an hour to "
        "more than seven days, and how severe the impact of losing it would be.",
    ]),
    para("CRIX multiplies the recovery time in hours by the impact level, from 1 for the most severe to 9 "
         "for the mildest, to rank the functions. The lower the result, the more urgent the function: the "
         "ranking decides the order of your recovery procedures and which resources are restored first."),
], (1, ["Each critical function gets a recovery window and an impact level. Together they rank it "
        "against the others."]),
    "You will do this on the Business Functions Review and Criticality Analysis pages of Part 2.",
    "Business functions, their criticality and their ranking.")

quiz_page(43, "Enter a number from 1 to 4 in each box and click **Submit Answer** (Ctrl+S). Up and Down "
              "move between the boxes.",
          "Test 6: ranking business functions.")

page(44, [
    heading("Customers and Vendors"),
    para("Your key customers and key vendors must hear from you quickly in an incident, and some of them "
         "may be able to help."),
    bullets([
        "**Key customers**: the customers you could least afford to lose, with contact names, telephone "
        "numbers, e-mail and addresses, and what you supply to them.",
        "**Key vendors**: the suppliers your critical functions depend on, with their contacts, account "
        "numbers and what they supply.",
        "**Industry issues**: anything particular to your line of business that affects recovery, such "
        "as regulations, licences, seasonal peaks or specialist equipment.",
    ]),
    para("Note for each vendor whether an alternate exists, and for each customer what you have promised them."),
], None,
    "These records appear as information sheets and contact lists in your plan.",
    "Key customers, key vendors and industry issues.")

page(45, [
    heading("Critical Records"),
    para("Vital records are the records you need to operate and to recover: contracts, customer and "
         "supplier files, accounts, payroll, licences, insurance policies, deeds, designs, passwords."),
    para("For each critical record, Part 2 asks:"),
    bullets([
        "what it is and on what **media** it is kept: paper, computer files, a cloud service;",
        "how it is **identified** and where it is **located**, and where its copies are;",
        "who is **responsible** for it, and which **business functions** it serves.",
    ]),
    para("A record that exists in one place only is at risk. Keep a copy somewhere else, and check that "
         "the copy can be read."),
], (0, ["Every vital record should exist in at least two places, far enough apart that one incident "
        "cannot destroy both."]),
    "You will list your records on the Critical Record page of Part 2.",
    "Vital records: what they are, where they are and who looks after them.")

page(46, [
    heading("Computers and Software"),
    para("To restore your systems you need to know exactly what they are. Part 2 asks for:"),
    bullets([
        "**Software**: each program with its vendor, version, licence number and key, and the business "
        "functions that use it.",
        "**Network equipment**: servers, routers and other devices, with their type, platform, vendor, "
        "order number and specifications.",
        "**Workstations**: the desktop and laptop computers, with the same details and the programs and "
        "functions each one supports.",
    ]),
    para("CRIX then shows a summary of the computers each critical function needs, which tells you what "
         "to replace first."),
], (1, ["Software runs on workstations and servers; each serves business functions. The summary of "
        "computers joins them up."]),
    "Keep licence keys safe: you will need them to reinstall programs on new equipment.",
    "Software, network equipment and workstations.")

page(47, [
    heading("Services and Communications"),
    para("Much of your technology is not in your building at all. Part 2 also asks about:"),
    bullets([
        "**Outsourced resources**: services run for you by others, such as payroll, accounts, hosting or "
        "IT support, with the provider, connection and delivery method.",
        "**Internet resources**: your web site, e-mail, cloud storage and online services, with the "
        "provider, contacts and addresses.",
        "**Communications technology**: telephone systems, mobile phones, radios and fax, with their "
        "providers.",
    ]),
    para("For each one, know whom to call when it fails and how you would manage without it."),
], None,
    "These records show which outside services your critical functions rely on.",
    "Outsourced resources, Internet resources and communications technology.")

page(48, [
    heading("Backups"),
    para("Your backups decide how much work you lose in an incident. For each backup, Part 2 asks:"),
    bullets([
        "**what** it contains and which program makes it;",
        "**how often** it runs: daily, weekly, monthly;",
        "its **type**: full, incremental, differential, disk image;",
        "the **media** it is written to, and **where** the copies are stored: off site, on site, online;",
        "the **backup process** and, just as important, the **restore process**, step by step.",
    ]),
    para("Compare the frequency with each function's recovery point objective: if you cannot afford to "
         "lose more than a day's work, a weekly backup is not enough."),
], (0, ["How often, what type, on what media, kept where: four questions for every backup."]),
    "The gap analysis of your plan flags backups made less often than daily or kept only on site.",
    "Backups: frequency, type, media, location and restore process.")

quiz_page(49, "Choose one answer and click **Submit Answer** (Ctrl+S). Up and Down move between the "
              "answers.",
          "Test 7: backups.")

# Action Plans -------------------------------------------------------------------

page(50, [
    heading("From Gaps to Action Plans"),
    para("When the analysis is done, compare what each critical function needs with what you have today. "
         "The difference is a gap: a recovery time your backups cannot meet, a supplier without an "
         "alternate, a key person without a deputy, a record kept in one place only."),
    para("CRIX's gap analysis report lists the gaps it can see in your records. For each gap, write an "
         "action plan:"),
    bullets([
        "**the action**: what will be done to close the gap;",
        "**the owner**: the one person responsible for it;",
        "**the date** by which it will be done.",
    ]),
    para("Review the actions at every management meeting until each gap is closed."),
], (1, ["Requirement minus capability is the gap. Every gap gets an action, an owner and a date."]),
    "The Gap Analysis report of Part 3 lists what is still missing in your records.",
    "Gap analysis and action plans: action, owner and date.")

page(51, [
    heading("Test, Exercise and Maintain"),
    para("A plan that has never been tried is only a theory. Tests, training and exercises turn it into "
         "a capability:"),
    bullets([
        "**A test** checks measurably that something works, such as restoring a backup.",
        "**Training** teaches people their roles.",
        "**An exercise** works through a scenario, from a checklist review or a walk-through of the plan, "
        "through a tabletop discussion and a functional exercise of one capability, to a full-scale "
        "exercise.",
    ]),
    para("Exercises are not pass or fail: their purpose is to find weak points. Schedule them, write a "
         "short report after each one, and fix what it shows."),
    para("**Maintain the plan**: review it at least once a year and after every change, test or incident; "
         "give each version a date and number, record the changes, hand the new copies out and collect the "
         "old ones, keep copies off site, and report to management."),
], (0, ["Exercises grow from a desk check to a full-scale rehearsal. Each one ends with a report, "
        "corrective actions and an updated plan."]),
    "The Regular Procedures reports of your plan include its maintenance and test schedule.",
    "Testing, training, exercises and maintenance of the plan.")

quiz_page(52, "Choose one answer and click **Submit Answer** (Ctrl+S). This is the last test of the tutorial.",
          "Test 8: maintaining the plan.")

# CRIX's 3 Step Process ------------------------------------------------------------

page(53, [
    heading("CRIX's 3 Step Process"),
    para("You have now learned what an incident management plan contains. CRIX helps you write yours in "
         "three steps:"),
    bullets([
        "**Step 1, the Learning Phase**: Part 1, which you are finishing now.",
        "**Step 2, the Analysis Phase**: Part 2, where you describe your organization.",
        "**Step 3, the Results Phase**: Part 3, where CRIX writes the plan and you review it.",
    ]),
    para("The next pages describe each step and end with a list of the information to gather before you "
         "start Part 2."),
], None,
    "Choose a step in the tree, or click the Next Page button.",
    "The three steps from training to a finished plan.")

page(54, [
    heading("Step 1: The Learning Phase"),
    para("In the Learning Phase you have learned the principles of incident management: what incidents "
         "cost, how a response unfolds, the planning cycle, business impact analysis and recovery "
         "objectives, the key elements of a plan, the response options, and how to test and maintain "
         "the plan."),
    para("You can come back to Part 1 at any time. The glossary in Part A explains the terms, and the "
         "appendices hold further reading."),
    para("Before you move on, talk to your management: agree the scope of the plan, who will help you, "
         "and how much time the organization can afford to be without its most important activities."),
], None,
    "Part 1 stays available: click the 1 button at any time to come back.",
    "Step 1: learning the principles of incident management.")

page(55, [
    heading("Step 2: The Analysis Phase"),
    para("In the Analysis Phase you describe your organization on the pages of Part 2: your business, your "
         "people, your business functions and how critical each one is, your customers, vendors and records, "
         "and your technology."),
    para("Each page has a short introduction, a tool bar and the fields to fill in. Save each record as you "
         "go; CRIX checks it and tells you if something important is missing. You do not need to finish in "
         "one sitting, and you can correct any record later."),
    para("The Criticality Analysis page is the most important: it is your business impact analysis, and it "
         "decides the order of your recovery procedures."),
], None,
    "Part 2 begins with the Business Description section.",
    "Step 2: describing your organization in the guided analysis.")

page(56, [
    heading("Step 3: The Results Phase"),
    para("In the Results Phase, Part 3 generates your plan from the records of Part 2: 28 reports, from the "
         "cover page and activation contact list to the recovery procedures and information sheets."),
    para("Read the reports carefully. Where something is wrong or missing, correct the records in Part 2 "
         "and generate the plan again. The gap analysis tells you what to work on next."),
    para("Then print the plan, have management approve it, give a copy to each member of the incident "
         "management team, keep a copy off site, and put the review date in your diary."),
], None,
    "Part 3 writes the plan; you review it, share it and keep it up to date.",
    "Step 3: generating, reviewing and sharing your plan.")

page(57, [
    heading("Required Information"),
    para("Gather this information before you start Part 2. You do not need it all at once: you can add "
         "records at any time. Click **Print** on the tool bar to print this list."),
    subheading("Your organization"),
    bullets([
        "Industry and sector; address; main telephone, fax, e-mail and web site.",
        "Number of employees, and how many work remotely.",
    ]),
    subheading("People and outside help"),
    bullets([
        "Key personnel: names, job titles, business, home and mobile telephone numbers, e-mail and home "
        "addresses.",
        "Your top executive, and who is responsible for the plan and who supports it.",
        "Technology providers: company, contact name, telephone numbers, account or contract numbers.",
        "Emergency services: police, fire, ambulance, hospital, utilities and local authority.",
        "Emergency operating sites: address, contact, and how many workstations and servers each can take.",
    ]),
    subheading("Business functions"),
    bullets([
        "The functions your organization performs, and which of them are critical.",
        "For each critical function: how quickly it must be back and how severe its loss would be.",
        "Industry issues: regulations, licences, seasonal peaks, specialist equipment.",
        "Key customers and key vendors: contact names, numbers, addresses, account numbers.",
        "Critical records: what they are, media, identifier, location, who is responsible.",
    ]),
    subheading("Technology"),
    bullets([
        "Software: name, vendor, version, licence number and key.",
        "Network equipment and workstations: type, vendor, order number, processor, memory, disk, "
        "operating system.",
        "Outsourced and Internet resources: provider, contacts, connection, delivery, addresses.",
        "Communications technology: telephone systems, mobiles, radios, with their providers.",
        "Backups: contents, frequency, type, media, storage location, backup and restore process.",
    ]),
], None,
    "Click **Print** on the tool bar to print this list. Click the Next Page button to go on to Part 2.",
    "The information to gather before you start the guided analysis.")


def write(sid, text, ext):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "%d.%s" % (sid, ext)), "w", encoding="utf-8", newline="\n") as f:
        f.write(text + "\n")


def main():
    for no in range(2, 58):
        pid = 1400 + no
        if no in PAGES:
            blocks, fig = PAGES[no]
            if fig is None:
                write(pid, document(1, blocks), "rtf")
            else:
                layout, caption = fig
                write(pid, figure_document(1, blocks, "FIG01%02d" % no, layout, caption), "rtf")
        assert HELP.get(no) and STATUS.get(no), no
        assert len(STATUS[no]) < 255 and "\n" not in STATUS[no], no
        write(pid + 200, help_pane(1, HELP[no]), "rtf")
        write(pid + 400, STATUS[no], "txt")
    for no, text in POPUPS.items():
        write(300 + no, text, "rtf")
    figures = sorted(no for no, (_, fig) in PAGES.items() if fig)
    print("training pages written: %d texts, %d with figures" % (len(PAGES), len(figures)))


if __name__ == "__main__":
    main()
